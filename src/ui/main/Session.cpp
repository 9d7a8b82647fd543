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
  dataLocationError_ = PrepareDataLocation(location, programDir, &seededFrom_);
  if (!seededFrom_.empty()) seededInto_ = location.DataDir;
  OpenedDataFile opened = OpenDataFile(s);
  dataSource_ = opened.Source;
  dataReadFrom_ = opened.ReadFrom;
  unreadableMessage_ = DataFileUnreadableMessage(opened, s.Language);
  dataFile_ = std::make_unique<TIniFileExt>(std::move(opened.Ini));
  s.NoteNames = EnglishNoteNames;
  ReadIniFile(*dataFile_, s);
  BringIntoRange(s);
  // A named file still to be made, or one that cannot be read, is no first
  // start of the program: no welcome.
  if (newDataFile || opened.Source == DataFileSource::Unreadable) s.WelcomeMessage = false;
  s.FirstActivation = true;
}

bool Session::ReadDatabase() { return ReadDatabaseOrDefault(*dataFile_, Data()); }

QStringList Session::StartNotes(bool shippedDatabase) const {
  QStringList notes;
  const AppState& s = state_.State();
  std::string note = DataFileNote(dataSource_, dataReadFrom_, s.Language);
  if (shippedDatabase) note += (note.empty() ? "" : "; ") + DefaultDatabaseNote(s.Language);
  if (!note.empty()) notes << FromCp1252(note);
  // The user's own data file came from a program folder that cannot be
  // written: said at this one start, the start that made the new file.
  if (!seededFrom_.empty()) notes << FromCp1252(SeededFromProgramFolderNote(seededFrom_, seededInto_, s.Language));
  // Worded in the language read since; names the folder by the file
  // system's own bytes.
  if (dataLocationError_)
    notes << QFile::decodeName(DataLocationErrorText(dataLocationError_, s.Language).c_str());
  return notes;
}

bool Session::SaveAtClose(const WindowPlacement& placement, QWidget* boxParent) {
  std::optional<std::string> error = SaveDataFile(Data(), &placement);
  while (error) {
    const SaveFailedChoice choice =
        AskAfterFailedSave(boxParent, QString::fromLocal8Bit(*error), Data().Language);  // ASCII around a file name
    switch (choice) {
      case SaveFailedChoice::EndWithoutSaving:
        return true;
      case SaveFailedChoice::BackToProgram:
        return false;
      case SaveFailedChoice::TryAgain:
        error = SaveDataFile(Data(), &placement);
        break;
      case SaveFailedChoice::SaveElsewhere: {
        // The data file stays as it is; a cancelled file dialog asks again.
        const std::string path = AskWhereToSave(boxParent, Data().Language);
        if (!path.empty()) error = SaveDataFileTo(Data(), &placement, path);
        break;
      }
    }
  }
  return true;
}

QString Session::SaveWithoutAsking(const WindowPlacement& placement) {
  const std::optional<std::string> error = SaveDataFile(Data(), &placement);
  return error ? QString::fromLocal8Bit(error->c_str()) : QString();
}

QString Session::StartWarning() const { return QString::fromLocal8Bit(unreadableMessage_.c_str()); }

}  // namespace tonalix::ui
