#include "datafile/DataLocation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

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

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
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

// A folder of the user's own that nobody else can have made or replaced.
bool IsPrivateFolder(const std::string& dir) {
  struct stat st {};
  return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 077) == 0;
}

std::string Reason() { return std::strerror(errno); }

}  // namespace

DataLocation ChooseDataLocation(const std::string& programDir, const EnvironmentLookup& env) {
  const std::string program = WithSlash(programDir);
  DataLocation loc;
  loc.DataDir = program;
  loc.TempDir = program;
  const bool installed = IsRegularFile(program + InstalledMarkerName);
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

  const std::string runtime = AbsoluteVar(env, "XDG_RUNTIME_DIR");
  if (!runtime.empty()) {
    loc.TempDir = WithSlash(runtime);
  } else {
    std::string tmp = AbsoluteVar(env, "TMPDIR");
    if (tmp.empty()) tmp = "/tmp";
    loc.TempDir = WithSlash(tmp) + "tonalix-" + std::to_string(::getuid()) + "/";
    loc.PrivateTemp = true;
  }
  return loc;
}

std::string PrepareDataLocation(const DataLocation& location, const std::string& programDir) {
  if (!location.UserFolder) return {};
  if (!MakeFolders(location.DataDir, 0700))
    return "Kann den Ordner " + location.DataDir + " nicht anlegen: " + Reason();
  // A shared temporary folder: the user's own subfolder, private, so nobody
  // can put a file or a link where the temporary MIDI file will be written.
  if (location.PrivateTemp) {
    ::mkdir(location.TempDir.c_str(), 0700);
    if (!IsPrivateFolder(location.TempDir))
      return "Kann den Ordner " + location.TempDir + " nicht sicher benutzen: er ist nicht allein der eigene";
  }

  const std::string dataFile = location.DataDir + "tonalix.dat";
  struct stat st {};
  if (::lstat(dataFile.c_str(), &st) == 0) return {};  // the user's own file, whatever it is

  // Seed with the shipped default database.
  const std::string program = WithSlash(programDir);
  std::string source;
  for (const char* name : {"tonalix_default.dat", "tonalix.dat"}) {
    if (IsRegularFile(program + name)) {
      source = program + name;
      break;
    }
  }
  if (source.empty()) return {};  // starts with the built-in defaults
  std::ifstream in(source, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  const std::string bytes = content.str();

  const std::string temp = dataFile + ".new";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return "Kann nicht nach " + dataFile + " schreiben";
  std::size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  // link() refuses to replace: a data file that appeared meanwhile stays.
  if (ok && ::link(temp.c_str(), dataFile.c_str()) != 0 && errno != EEXIST)
    ok = ::rename(temp.c_str(), dataFile.c_str()) == 0;  // a file system without links
  ::unlink(temp.c_str());
  if (!ok) return "Kann nicht nach " + dataFile + " schreiben";
  return {};
}

DataLocation SetFileNamesFor(AppState& s, const std::string& programDir, const EnvironmentLookup& env) {
  DataLocation loc = ChooseDataLocation(programDir, env);
  SetFileNames(s, programDir, loc.DataDir, loc.TempDir);
  return loc;
}

}  // namespace tonalix
