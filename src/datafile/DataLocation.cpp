#include "datafile/DataLocation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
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

std::string Reason() { return std::strerror(errno); }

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

std::string PrepareDataLocation(const DataLocation& location, const std::string& programDir) {
  if (!location.UserFolder) return {};
  if (!MakeFolders(location.DataDir, 0700))
    return "Kann den Ordner " + location.DataDir + " nicht anlegen: " + Reason();

  const std::string dataFile = location.DataDir + "tonalix.dat";
  struct stat st {};
  if (::lstat(dataFile.c_str(), &st) == 0) return {};  // the user's own file, whatever it is

  // Seed with the shipped default database. It is written under the name a
  // half-written file has (never read as a data file) and then linked into
  // place, which never replaces a data file that appeared meanwhile.
  const std::string program = WithSlash(programDir);
  std::optional<std::string> bytes;
  for (const char* name : {"tonalix_default.dat", "tonalix.dat"}) {
    bytes = ReadRegularFile(program + name, MaxIniFileSize);
    if (bytes) break;
  }
  if (!bytes) return {};  // starts with the built-in defaults
  const std::string temp = NameBeside(dataFile, ".part");
  bool ok = WriteFileDurably(temp, *bytes, 0600) == 0;
  if (ok && ::link(temp.c_str(), dataFile.c_str()) != 0 && errno != EEXIST)
    ok = ::rename(temp.c_str(), dataFile.c_str()) == 0;  // a file system without links
  ::unlink(temp.c_str());
  if (!ok) return CannotWriteMessage(dataFile);
  return {};
}

DataLocation SetFileNamesFor(AppState& s, const std::string& programDir, const EnvironmentLookup& env) {
  DataLocation loc = ChooseDataLocation(programDir, env);
  SetFileNames(s, programDir, loc.DataDir);
  return loc;
}

}  // namespace tonalix
