#include "datafile/HelpFile.h"

#include "datafile/PosixFile.h"
#include "model/AppState.h"

namespace tonalix {

HelpFileRead ReadHelpFile(const std::string& path, int language) {
  HelpFileRead result;
  FileRead read = ReadFileWithin(path, MaxHelpFileSize);
  if (read.Text) {
    result.Text = std::move(read.Text);
    return result;
  }
  const std::string reason = ReasonText(read.Reason, language, MaxHelpFileSize);
  result.Error = language == LanguageEnglish
                     ? "The help file " + path + " cannot be shown: " + reason + "."
                     : "Die Hilfedatei " + path + " kann nicht angezeigt werden: " + reason + ".";
  return result;
}

}  // namespace tonalix
