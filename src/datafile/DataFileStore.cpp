// The close that never loses the data file, and the start that finds it.

#include <fcntl.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "datafile/PosixFile.h"
#include "datafile/Settings.h"

namespace tonalix {

namespace {

// Makes `to` a complete copy of the regular file `from` (status `like`): a
// second link to it where the file system has links, else its bytes copied
// and flushed to disk, with the permissions and owner of `from`. Returns 0 or
// the errno of the failure (with `to` removed).
int MakeCopy(const std::string& from, const std::string& to, const struct stat& like) {
  (void)Calls().unlink(to.c_str());  // left by a close that was interrupted
  if (Calls().link(from.c_str(), to.c_str()) == 0) return 0;

  const int in = Calls().open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW, 0);
  if (in < 0) return errno != 0 ? errno : EIO;
  const int out = Calls().open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (out < 0) {
    const int err = errno != 0 ? errno : EIO;
    (void)Calls().close(in);
    return err;
  }
  TakeOwnerAndMode(out, like);
  int err = 0;
  char buf[65536];
  while (err == 0) {
    const ssize_t n = Calls().read(in, buf, sizeof buf);
    if (n < 0) {
      if (errno != EINTR) err = errno != 0 ? errno : EIO;
      continue;
    }
    if (n == 0) break;
    err = WriteAll(out, std::string_view(buf, static_cast<std::size_t>(n)));
  }
  (void)Calls().close(in);
  if (err == 0 && Calls().fsync(out) != 0) err = errno != 0 ? errno : EIO;
  if (Calls().close(out) != 0 && err == 0) err = errno != 0 ? errno : EIO;
  if (err != 0) (void)Calls().unlink(to.c_str());
  return err;
}

int Errno() { return errno != 0 ? errno : EIO; }

// Why an existing regular data file must not be replaced without the user's
// word: one the start could not read, one that cannot be read now or is
// larger than the reader reads, and one made read-only. 0 when it may be.
int ReasonToKeep(const AppState& s, const ResolvedFile& old) {
  if (s.DataFileUnreadable) return NotReadAtStart;
  if (static_cast<std::uintmax_t>(old.Status.st_size) > MaxIniFileSize) return FileOverLimit;
  if (Calls().access(old.Path.c_str(), R_OK) != 0) return Errno();
  if ((old.Status.st_mode & 0222) == 0) return ReadOnlyFile;
  if (Calls().access(old.Path.c_str(), W_OK) != 0) return Errno();
  return 0;
}

// The reason a resolved file that is no regular file cannot be written over.
int NotAFile(const ResolvedFile& f) {
  if (!f.Exists || S_ISREG(f.Status.st_mode)) return 0;
  return S_ISDIR(f.Status.st_mode) ? EISDIR : NotRegularFile;
}

}  // namespace

std::optional<std::string> SaveDataFile(const AppState& s, const WindowPlacement* placement,
                                        DataFileReplace how) {
  const std::string& data = s.DataFileName;
  const int language = s.Language;
  const auto fail = [language](const std::string& name, int reason) {
    return CannotWriteMessage(name, reason, language, MaxIniFileSize);
  };
  // Without file names there is no folder to write to.
  if (data.empty()) return fail(data, ENOENT);

  // A data file that is a symbolic link is written through to the file the
  // kernel finds through it. A folder, a FIFO or a device is left alone.
  const ResolvedFile old = ResolveFile(data);
  if (old.Error != 0) return fail(data, old.Error);
  if (const int reason = NotAFile(old)) return fail(data, reason);
  const bool hasOld = old.Exists;
  if (hasOld && how != DataFileReplace::Anyway) {
    if (const int reason = ReasonToKeep(s, old)) return fail(data, reason);
  }
  const std::string& target = old.Path;

  // 1. The new file, complete and on disk before it gets its name, with the
  //    permissions and owner of the old one; one that replaces a file the
  //    user could not read is readable to its owner.
  struct stat like = old.Status;
  if (how == DataFileReplace::Anyway) like.st_mode |= S_IRUSR;
  const std::string part = NameBeside(target, ".part");
  const std::string fresh = NewFileName(target);
  if (const int err = WriteFileDurably(part, DataFileText(s, placement), 0666, hasOld ? &like : nullptr))
    return fail(data, err);
  if (Calls().rename(part.c_str(), fresh.c_str()) != 0) {
    const int err = Errno();
    (void)Calls().unlink(part.c_str());
    return fail(data, err);
  }

  // 2. The new copy of the old file, complete before it replaces the copy.
  //    Without an old file the copy stays what it is. An old file the user
  //    chose to replace though it cannot be read becomes the copy itself.
  std::string copyTarget;
  std::string copyNew;
  bool oldMoved = false;
  if (hasOld && !s.CopyFileName.empty()) {
    const ResolvedFile copy = ResolveFile(s.CopyFileName);
    int err = copy.Error != 0 ? copy.Error : NotAFile(copy);
    if (err == 0) {
      copyTarget = copy.Path;
      copyNew = NameBeside(copyTarget, ".new");
      err = MakeCopy(target, copyNew, old.Status);
      if (err != 0 && how == DataFileReplace::Anyway && Calls().rename(target.c_str(), copyNew.c_str()) == 0) {
        err = 0;
        oldMoved = true;
      }
    }
    if (err != 0) {
      (void)Calls().unlink(fresh.c_str());
      return fail(s.CopyFileName, err);
    }
  }

  // 3. The new data file replaces the old one in one step.
  if (Calls().rename(fresh.c_str(), target.c_str()) != 0) {
    const int err = Errno();
    (void)Calls().unlink(fresh.c_str());
    if (oldMoved) {
      (void)Calls().rename(copyNew.c_str(), target.c_str());
    } else if (!copyNew.empty()) {
      (void)Calls().unlink(copyNew.c_str());
    }
    return fail(data, err);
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

std::optional<std::string> SaveDataFileTo(const AppState& s, const WindowPlacement* placement,
                                          const std::string& path) {
  const int language = s.Language;
  const auto fail = [&path, language](int reason) { return CannotWriteMessage(path, reason, language); };
  if (path.empty()) return fail(ENOENT);
  const ResolvedFile old = ResolveFile(path);
  if (old.Error != 0) return fail(old.Error);
  if (const int reason = NotAFile(old)) return fail(reason);
  if (old.Exists && Calls().access(old.Path.c_str(), W_OK) != 0) return fail(Errno());
  const std::string part = NameBeside(old.Path, ".part");
  if (const int err = WriteFileDurably(part, DataFileText(s, placement), 0666, old.Exists ? &old.Status : nullptr))
    return fail(err);
  if (Calls().rename(part.c_str(), old.Path.c_str()) != 0) {
    const int err = Errno();
    (void)Calls().unlink(part.c_str());
    return fail(err);
  }
  SyncFolderOf(old.Path);
  return std::nullopt;
}

OpenedDataFile OpenDataFile(AppState& s) {
  OpenedDataFile opened{TIniFileExt(s.DataFileName, false), DataFileSource::None, {}, 0};
  s.DataFileUnreadable = false;
  if (s.DataFileName.empty()) return opened;
  FileRead read = ReadFileWithin(s.DataFileName, MaxIniFileSize);
  if (read.Text) {
    opened.Ini.LoadText(*read.Text);
    opened.Source = DataFileSource::DataFile;
    opened.ReadFrom = s.DataFileName;
    return opened;
  }
  // A data file that is there but cannot be read (no permission, a folder,
  // a FIFO, larger than the limit) is neither stood in for nor, at the close,
  // replaced: the run starts from the defaults and the shipped database.
  if (read.Reason != ENOENT) {
    opened.Source = DataFileSource::Unreadable;
    opened.ReadFrom = s.DataFileName;
    opened.Reason = read.Reason;
    s.DataFileUnreadable = true;
    return opened;
  }
  // A missing data file is stood in for. A file of the new name is complete:
  // it gets that name only once it is on disk in full.
  const std::string target = FollowLinks(s.DataFileName);
  const std::pair<std::string, DataFileSource> standIns[] = {
      {NewFileName(target), DataFileSource::NewFile},
      {s.CopyFileName, DataFileSource::CopyFile},
  };
  for (const auto& [name, source] : standIns) {
    if (name.empty()) continue;
    if (std::optional<std::string> text = ReadRegularFile(name, MaxIniFileSize)) {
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
    case DataFileSource::Unreadable:  // told in a message box of its own
      break;
  }
  return {};
}

std::string DataFileUnreadableMessage(const OpenedDataFile& opened, int language) {
  if (opened.Source != DataFileSource::Unreadable) return {};
  const std::string reason = ReasonText(opened.Reason, language, MaxIniFileSize);
  if (language == LanguageEnglish)
    return "The data file " + opened.ReadFrom + " cannot be read: " + reason +
           ".\n\nTonalix starts with the shipped database and does not replace the file when it ends.";
  return "Die Datendatei " + opened.ReadFrom + " kann nicht gelesen werden: " + reason +
         ".\n\nTonalix startet mit der mitgelieferten Datenbank und ersetzt die Datei beim Beenden nicht.";
}

std::string DefaultDatabaseNote(int language) {
  return language == LanguageEnglish ? "No database in the data file: started with the shipped one"
                                     : "Keine Datenbank in der Datendatei: mit der mitgelieferten gestartet";
}

}  // namespace tonalix
