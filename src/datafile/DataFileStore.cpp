// The close that never loses the data file, and the start that finds it.

#include <fcntl.h>

#include <cerrno>
#include <vector>

#include "datafile/PosixFile.h"
#include "datafile/Settings.h"

namespace tonalix {

namespace {

// Makes `to` a complete copy of the regular file `from`: a second link to it
// where the file system has links, else its bytes copied and flushed to disk.
// Returns 0 or the errno of the failure (with `to` removed).
int MakeCopy(const std::string& from, const std::string& to) {
  (void)Calls().unlink(to.c_str());  // left by a close that was interrupted
  if (Calls().link(from.c_str(), to.c_str()) == 0) return 0;

  const int in = Calls().open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
  if (in < 0) return errno;
  const int out = Calls().open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (out < 0) {
    const int err = errno;
    (void)Calls().close(in);
    return err;
  }
  int err = 0;
  char buf[65536];
  while (err == 0) {
    const ssize_t n = Calls().read(in, buf, sizeof buf);
    if (n < 0) {
      if (errno != EINTR) err = errno;
      continue;
    }
    if (n == 0) break;
    err = WriteAll(out, std::string_view(buf, static_cast<std::size_t>(n)));
  }
  (void)Calls().close(in);
  if (err == 0 && Calls().fsync(out) != 0) err = errno;
  if (Calls().close(out) != 0 && err == 0) err = errno;
  if (err != 0) (void)Calls().unlink(to.c_str());
  return err;
}

}  // namespace

std::optional<std::string> SaveDataFile(const AppState& s, const WindowPlacement* placement) {
  const std::string& data = s.DataFileName;
  // Without file names there is no folder to write to.
  if (data.empty()) return CannotWriteMessage(data);

  // A data file that is a symbolic link is written through to its target.
  const std::string target = FollowLinks(data);
  const PathKind kind = KindOf(target);
  if (kind == PathKind::Other || kind == PathKind::Unreadable) return CannotWriteMessage(data);
  const bool hasOld = kind == PathKind::Regular;

  // 1. The new file, complete and on disk before it gets its name.
  const std::string part = NameBeside(target, ".part");
  const std::string fresh = NewFileName(target);
  if (WriteFileDurably(part, DataFileText(s, placement)) != 0) return CannotWriteMessage(data);
  if (Calls().rename(part.c_str(), fresh.c_str()) != 0) {
    (void)Calls().unlink(part.c_str());
    return CannotWriteMessage(data);
  }

  // 2. The new copy of the old file, complete before it replaces the copy.
  //    Without an old file the copy stays what it is.
  std::string copyTarget;
  std::string copyNew;
  if (hasOld && !s.CopyFileName.empty()) {
    copyTarget = FollowLinks(s.CopyFileName);
    const PathKind copyKind = KindOf(copyTarget);
    copyNew = NameBeside(copyTarget, ".new");
    if (copyKind == PathKind::Other || copyKind == PathKind::Unreadable || MakeCopy(target, copyNew) != 0) {
      (void)Calls().unlink(fresh.c_str());
      return CannotWriteMessage(s.CopyFileName);
    }
  }

  // 3. The new data file replaces the old one in one step.
  if (Calls().rename(fresh.c_str(), target.c_str()) != 0) {
    (void)Calls().unlink(fresh.c_str());
    if (!copyNew.empty()) (void)Calls().unlink(copyNew.c_str());
    return CannotWriteMessage(data);
  }

  // 4. The new copy replaces the old copy in one step. Should that fail the
  //    data file is saved all the same; the old copy stays, and the new one
  //    under its temporary name until the next close.
  if (!copyNew.empty() && Calls().rename(copyNew.c_str(), copyTarget.c_str()) == 0) {
    // Two names of one file: rename leaves both in place.
    (void)Calls().unlink(copyNew.c_str());
  }
  SyncFolderOf(target);
  if (!copyTarget.empty() && FolderOf(copyTarget) != FolderOf(target)) SyncFolderOf(copyTarget);
  return std::nullopt;
}

OpenedDataFile OpenDataFile(const AppState& s) {
  OpenedDataFile opened{TIniFileExt(s.DataFileName, false), DataFileSource::None, {}};
  if (s.DataFileName.empty()) return opened;
  const std::string target = FollowLinks(s.DataFileName);
  if (std::optional<std::string> text = ReadRegularFile(target, MaxIniFileSize)) {
    opened.Ini.LoadText(*text);
    opened.Source = DataFileSource::DataFile;
    opened.ReadFrom = s.DataFileName;
    return opened;
  }
  // Only a data file that is not there (or not a regular file) is stood in
  // for; one that cannot be read for another reason reads as empty.
  const PathKind kind = KindOf(target);
  if (kind != PathKind::Missing && kind != PathKind::Other) return opened;
  // A file of the new name is complete: it gets that name only once it is on
  // disk in full.
  const std::pair<std::string, DataFileSource> standIns[] = {
      {NewFileName(target), DataFileSource::NewFile},
      {s.CopyFileName, DataFileSource::CopyFile},
  };
  for (const auto& [name, source] : standIns) {
    if (name.empty()) continue;
    if (std::optional<std::string> text = ReadRegularFile(FollowLinks(name), MaxIniFileSize)) {
      opened.Ini.LoadText(*text);
      opened.Source = source;
      opened.ReadFrom = name;
      return opened;
    }
  }
  return opened;
}

bool ReadDatabaseOrDefault(const TIniFileExt& ini, AppState& s) {
  const Database& db = s.Db;
  const auto anyTable = [&db] {
    return db.EnglishChords.Count != 0 || db.GermanChords.Count != 0 || db.EnglishScales.Count != 0 ||
           db.GermanScales.Count != 0;
  };
  ReadChordsFromInifile(ini, s);
  ReadScalesFromInifile(ini, s);
  if (anyTable()) return false;
  std::string folder = s.ProgramDir;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  // The shipped database under its own name; an installed program, whose
  // data file lives elsewhere, also has it as the program folder's data file.
  std::vector<std::string> candidates{folder + DefaultDatabaseFileName};
  if (folder + "tonalix.dat" != s.DataFileName) candidates.push_back(folder + "tonalix.dat");
  for (const std::string& name : candidates) {
    const std::optional<std::string> text = ReadRegularFile(name, MaxIniFileSize);
    if (!text) continue;
    TIniFileExt shipped(name, false);
    shipped.LoadText(*text);
    ReadChordsFromInifile(shipped, s);
    ReadScalesFromInifile(shipped, s);
    if (anyTable()) return true;
  }
  return false;
}

namespace {
std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

std::string DataFileNote(DataFileSource source, const std::string& readFrom, int language) {
  const bool english = language == LanguageEnglish;
  const std::string name = BaseName(readFrom);
  switch (source) {
    case DataFileSource::NewFile:
      return english ? "No data file: read " + name + " of the last close"
                     : "Keine Datendatei: " + name + " des letzten Beendens gelesen";
    case DataFileSource::CopyFile:
      return english ? "No data file: read the copy " + name : "Keine Datendatei: die Kopie " + name + " gelesen";
    case DataFileSource::DataFile:
    case DataFileSource::None:
      break;
  }
  return {};
}

std::string DefaultDatabaseNote(int language) {
  return language == LanguageEnglish ? "No database in the data file: started with the shipped one"
                                     : "Keine Datenbank in der Datendatei: mit der mitgelieferten gestartet";
}

}  // namespace tonalix
