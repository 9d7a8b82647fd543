#include "datafile/RuntimeFolder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tonalix {
namespace {

std::string Var(const EnvironmentLookup& env, const char* name) {
  const char* v = env ? env(name) : std::getenv(name);
  return v != nullptr ? std::string(v) : std::string();
}

// `dir` without the slashes at its end, which would make lstat follow a link.
std::string WithoutSlash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string Octal(mode_t mode) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04o", static_cast<unsigned>(mode & 07777));
  return buf;
}

// What is wrong with a folder of status `st` as this user's private folder,
// or an empty text.
std::string Fault(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return "it is a symbolic link";
  if (!S_ISDIR(st.st_mode)) return "it is not a folder";
  if (st.st_uid != ::geteuid()) return "it belongs to user " + std::to_string(st.st_uid);
  if ((st.st_mode & 0777) != 0700) return "its mode is " + Octal(st.st_mode) + ", not 0700";
  return {};
}

// Makes the folder `dir`, or opens the one there, without following a link,
// and makes sure it is this user's private folder. True when it is.
bool MakeOrTakePrivate(const std::string& dir, std::string& why) {
  const bool made = ::mkdir(dir.c_str(), 0700) == 0;
  if (!made && errno != EEXIST) {
    why = std::strerror(errno);
    return false;
  }
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    why = errno == ELOOP || errno == ENOTDIR ? "it is a symbolic link or no folder" : std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  // A folder made here just now has the umask's mode; it is ours to set.
  if (ok && made && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0777) != 0700) {
    ok = ::fchmod(fd, 0700) == 0 && ::fstat(fd, &st) == 0;
  }
  ::close(fd);
  if (!ok) {
    why = std::strerror(errno);
    return false;
  }
  why = Fault(st);
  return why.empty();
}

}  // namespace

bool IsPrivateFolder(const std::string& dir, std::string* why) {
  struct stat st {};
  std::string fault;
  if (::lstat(WithoutSlash(dir).c_str(), &st) != 0)
    fault = std::strerror(errno);
  else
    fault = Fault(st);
  if (why != nullptr) *why = fault;
  return fault.empty();
}

RuntimeFolder PrivateRuntimeFolder(const EnvironmentLookup& env) {
  RuntimeFolder result;
  const auto passOver = [&result](const std::string& what, const std::string& why) {
    result.Note += (result.Note.empty() ? "" : "; ") + what + " is not used: " + why;
  };

  const std::string runtime = WithoutSlash(Var(env, "XDG_RUNTIME_DIR"));
  if (!runtime.empty()) {
    std::string why;
    if (runtime[0] != '/') {
      why = "it is no absolute path";
    } else if (IsPrivateFolder(runtime, &why)) {
      result.Path = runtime;
      result.Stable = true;
      return result;
    }
    passOver("XDG_RUNTIME_DIR (" + runtime + ")", why);
  }

  std::string base = WithoutSlash(Var(env, "TMPDIR"));
  if (base.empty() || base[0] != '/') base = "/tmp";
  const std::string stable = base + "/tonalix-" + std::to_string(::geteuid());
  std::string why;
  if (MakeOrTakePrivate(stable, why)) {
    result.Path = stable;
    result.Stable = true;
    return result;
  }
  passOver(stable, why);

  std::string fresh = stable + "-XXXXXX";
  if (::mkdtemp(fresh.data()) != nullptr) {
    result.Path = fresh;
    result.Stable = false;
    return result;
  }
  passOver(fresh, std::strerror(errno));
  return result;
}

}  // namespace tonalix
