#include "ui/main/Session.h"

#include <QFile>

#include "datafile/DataLocation.h"
#include "ui/frame/Cp1252.h"
#include "ui/main/SaveFailedBox.h"

namespace tonalix::ui {

Session::Session(const std::string& programDir, const std::string& dataFile, bool newDataFile) {
  AppState& s = Data();
  // An installed program keeps its data in the user's folders; the first
  // start there brings the shipped database.
  const DataLocation location = SetDataFileNames(s, programDir, dataFile);
  dataLocationError_ = PrepareDataLocation(location, programDir);
  OpenedDataFile opened = OpenDataFile(s);
  dataSource_ = opened.Source;
  dataReadFrom_ = opened.ReadFrom;
  dataFile_ = std::make_unique<TIniFileExt>(std::move(opened.Ini));
  s.NoteNames = EnglishNoteNames;
  ReadIniFile(*dataFile_, s);
  BringIntoRange(s);
  if (newDataFile) s.WelcomeMessage = false;
  s.FirstActivation = true;
}

bool Session::ReadDatabase() { return ReadDatabaseOrDefault(*dataFile_, Data()); }

QStringList Session::StartNotes(bool shippedDatabase) const {
  QStringList notes;
  const AppState& s = state_.State();
  std::string note = DataFileNote(dataSource_, dataReadFrom_, s.Language);
  if (shippedDatabase) note += (note.empty() ? "" : "; ") + DefaultDatabaseNote(s.Language);
  if (!note.empty()) notes << FromCp1252(note);
  // Names the folder by the file system's own bytes.
  if (!dataLocationError_.empty()) notes << QFile::decodeName(dataLocationError_.c_str());
  return notes;
}

bool Session::SaveAtClose(const WindowPlacement& placement, QWidget* boxParent) {
  while (const std::optional<std::string> error = SaveDataFile(Data(), &placement)) {
    const SaveFailedChoice choice =
        AskAfterFailedSave(boxParent, QString::fromLocal8Bit(*error), Data().Language);  // ASCII around a file name
    if (choice == SaveFailedChoice::EndWithoutSaving) return true;
    if (choice == SaveFailedChoice::BackToProgram) return false;
  }
  return true;
}

}  // namespace tonalix::ui
