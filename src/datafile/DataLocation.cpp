#include "datafile/DataLocation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <sstream>

#include "datafile/IniFile.h"
#include "datafile/PosixFile.h"

namespace tonalix {

namespace {

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// An absolute path from the environment, or nothing.
std::string AbsoluteVar(const EnvironmentLookup& env, const char* name) {
  const char* v = env ? env(name) : std::getenv(name);
  if (v == nullptr || v[0] != '/') return {};
  return v;
}


// Creates every missing folder of `dir` with `mode`.
bool MakeFolders(const std::string& dir, mode_t mode) {
  std::string part;
  std::stringstream in(dir);
  std::string item;
  if (!dir.empty() && dir[0] == '/') part = "/";
  while (std::getline(in, item, '/')) {
    if (item.empty()) continue;
    part += item + "/";
    if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

DataLocation ChooseDataLocation(const std::string& programDir, const EnvironmentLookup& env) {
  const std::string program = WithSlash(programDir);
  DataLocation loc;
  loc.DataDir = program;
  const bool installed = KindOf(program + InstalledMarkerName) == PathKind::Regular;
  const bool writable = ::access(program.c_str(), W_OK | X_OK) == 0;
  if (!installed && writable) return loc;

  std::string config = AbsoluteVar(env, "XDG_CONFIG_HOME");
  if (config.empty()) {
    const std::string home = AbsoluteVar(env, "HOME");
    if (home.empty()) return loc;  // nowhere else to go; the save reports it
    config = WithSlash(home) + ".config";
  }
  loc.UserFolder = true;
  loc.DataDir = WithSlash(config) + "tonalix/";
  return loc;
}

DataLocationError PrepareDataLocation(const DataLocation& location, const std::string& programDir,
                                      std::string* seededFrom) {
  if (seededFrom != nullptr) seededFrom->clear();
  // A data file of the user's own choice (UserFolder false) is never seeded.
  if (!location.UserFolder) return {};
  if (!MakeFolders(location.DataDir, 0700))
    return {DataLocationError::CannotCreateFolder, location.DataDir, errno != 0 ? errno : EACCES};

  const std::string dataFile = location.DataDir + "tonalix.dat";
  struct stat st {};
  if (::lstat(dataFile.c_str(), &st) == 0) return {};  // the user's own file, whatever it is

  // What to seed with. An installed program's folder holds only what was
  // shipped; a folder the program only may not write holds the user's data
  // file (or, after an interrupted close, only its copy), which is theirs to
  // keep working with.
  const std::string program = WithSlash(programDir);
  const bool installed = KindOf(program + InstalledMarkerName) == PathKind::Regular;
  struct Source {
    const char* Name;
    bool Users;
  };
  static constexpr Source Shipped[] = {{"tonalix_default.dat", false}, {"tonalix.dat", false}};
  static constexpr Source Own[] = {{"tonalix.dat", true}, {"tona_cop.dat", true}, {"tonalix_default.dat", false}};
  std::optional<std::string> bytes;
  const Source* used = nullptr;
  for (const Source& source : installed ? std::span<const Source>(Shipped) : std::span<const Source>(Own)) {
    bytes = ReadRegularFile(program + source.Name, MaxIniFileSize);
    if (bytes) {
      used = &source;
      break;
    }
  }
  if (!bytes) return {};  // starts with the built-in defaults

  // Written under the name a half-written file has (never read as a data
  // file) and then linked into place, which never replaces a data file that
  // appeared meanwhile.
  const std::string temp = NameBeside(dataFile, ".part");
  int err = WriteFileDurably(temp, *bytes, 0600);
  if (err == 0 && ::link(temp.c_str(), dataFile.c_str()) != 0 && errno != EEXIST &&
      ::rename(temp.c_str(), dataFile.c_str()) != 0)  // a file system without links
    err = errno != 0 ? errno : EIO;
  ::unlink(temp.c_str());
  if (err != 0) return {DataLocationError::CannotWriteFile, dataFile, err};
  if (used->Users && seededFrom != nullptr) *seededFrom = program + used->Name;
  return {};
}

std::string DataLocationErrorText(const DataLocationError& error, int language) {
  switch (error.What) {
    case DataLocationError::None:
      return {};
    case DataLocationError::CannotCreateFolder:
      return (language == LanguageEnglish ? "Cannot create the folder " + error.Path + ": "
                                          : "Kann den Ordner " + error.Path + " nicht anlegen: ") +
             ReasonText(error.Reason, language);
    case DataLocationError::CannotWriteFile:
      return CannotWriteMessage(error.Path, error.Reason, language);
  }
  return {};
}

std::string SeededFromProgramFolderNote(const std::string& from, const std::string& dataDir, int language) {
  const std::size_t slash = from.find_last_of('/');
  const std::string name = slash == std::string::npos ? from : from.substr(slash + 1);
  const bool copy = name != "tonalix.dat";
  if (language == LanguageEnglish)
    return "The program folder is read-only: started from its " + std::string(copy ? "copy " : "") + name +
           "; your data is kept in " + dataDir + " from now on";
  return "Der Programmordner ist schreibgesch\xFCtzt: mit seiner " + std::string(copy ? "Kopie " : "") + name +
         " gestartet; die Daten liegen ab jetzt in " + dataDir;
}

DataLocation SetFileNamesFor(AppState& s, const std::string& programDir, const EnvironmentLookup& env) {
  DataLocation loc = ChooseDataLocation(programDir, env);
  SetFileNames(s, programDir, loc.DataDir);
  return loc;
}

namespace {

// The real path of an existing `path`, or empty.
std::string RealPath(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return {};
  std::string result(real);
  std::free(real);
  return result;
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// A data file is INI text: binary bytes, or text without any line that
// starts a section, is something else that a save would overwrite.
bool LooksLikeDataFile(const std::string& bytes) {
  if (bytes.find('\0') != std::string::npos) return false;
  bool lineStart = true;
  for (char c : bytes) {
    if (c == '\n' || c == '\r') {
      lineStart = true;
    } else if (lineStart && (c == ' ' || c == '\t')) {
      // blanks before the bracket
    } else {
      if (lineStart && c == '[') return true;
      lineStart = false;
    }
  }
  return false;
}

}  // namespace

NamedDataFile CheckNamedDataFile(const std::string& path) {
  NamedDataFile result;
  std::string absolute = path;
  if (absolute.empty() || absolute[0] != '/') {
    const std::string here = RealPath(".");
    if (here.empty()) {
      result.Kind = NamedDataFileKind::CannotCreate;
      result.Errno = errno;
      return result;
    }
    absolute = Join(here, absolute);
  }

  struct stat st {};
  if (::stat(absolute.c_str(), &st) == 0) {
    result.Path = RealPath(absolute);
    if (S_ISDIR(st.st_mode)) {
      result.Kind = NamedDataFileKind::Folder;
      return result;
    }
    if (!S_ISREG(st.st_mode)) {
      result.Kind = NamedDataFileKind::NotRegular;
      return result;
    }
    if (st.st_size > static_cast<off_t>(MaxIniFileSize)) {
      result.Kind = NamedDataFileKind::TooLarge;
      return result;
    }
    if (::access(absolute.c_str(), R_OK) != 0) {
      result.Kind = NamedDataFileKind::Unreadable;
      result.Errno = errno;
      return result;
    }
    const std::optional<std::string> bytes = ReadRegularFile(result.Path, MaxIniFileSize);
    if (!bytes) {
      result.Kind = NamedDataFileKind::Unreadable;
      result.Errno = EIO;
      return result;
    }
    result.Kind = bytes->empty() || LooksLikeDataFile(*bytes) ? NamedDataFileKind::Existing
                                                              : NamedDataFileKind::NotDataFile;
    return result;
  }
  if (errno != ENOENT) {
    // A folder on the way that may not be searched, a name too long, ...
    result.Kind = errno == EACCES ? NamedDataFileKind::Unreadable : NamedDataFileKind::CannotCreate;
    result.Errno = errno;
    return result;
  }

  // Not there (or a link to nothing): it is made at the close, where the
  // links lead, in a folder that must exist and may be written.
  const std::string target = FollowLinks(absolute);
  const std::size_t slash = target.find_last_of('/');
  const std::string name = target.substr(slash + 1);
  const std::string folder = RealPath(slash == 0 ? "/" : target.substr(0, slash));
  if (folder.empty() || name.empty() || name == "." || name == "..") {
    result.Kind = NamedDataFileKind::CannotCreate;
    result.Errno = folder.empty() ? errno : EISDIR;
    return result;
  }
  result.Path = Join(folder, name);
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    result.Kind = NamedDataFileKind::CannotCreate;
    result.Errno = errno;
    return result;
  }
  result.Kind = NamedDataFileKind::Missing;
  return result;
}

std::string CopyFileNameFor(const std::string& dataFile) {
  const std::size_t slash = dataFile.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : dataFile.substr(0, slash + 1);
  const std::string name = dataFile.substr(folder.size());
  if (name == "tonalix.dat") return folder + "tona_cop.dat";
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || dot == 0) return folder + name + "_cop";
  return folder + name.substr(0, dot) + "_cop" + name.substr(dot);
}

DataLocation SetDataFileNames(AppState& s, const std::string& programDir, const std::string& dataFile) {
  return dataFile.empty() ? SetFileNamesFor(s, programDir) : SetFileNamesForDataFile(s, programDir, dataFile);
}

DataLocation SetFileNamesForDataFile(AppState& s, const std::string& programDir, const std::string& dataFile,
                                     const EnvironmentLookup& env) {
  DataLocation loc = ChooseDataLocation(programDir, env);
  loc.UserFolder = false;
  const std::size_t slash = dataFile.find_last_of('/');
  loc.DataDir = slash == std::string::npos ? std::string("./") : dataFile.substr(0, slash + 1);
  SetFileNames(s, programDir, loc.DataDir);
  s.DataFileName = dataFile;
  s.CopyFileName = CopyFileNameFor(dataFile);
  return loc;
}

}  // namespace tonalix
