/*
 * Replaces a file by writing the bytes to a temporary file beside it and renaming that over the
 * target, so whoever opens the path finds the old content or the new, not a half-written mix. A
 * failed step comes back as one English sentence with the system's reason; nullopt means the
 * rename went through.
 */
#include "midiout/FileReplace.h"

#include "datafile/IniFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tonalix {
namespace {

std::string Failure(const std::string& path, int err) {
  return "The file \"" + path + "\" could not be written: " + std::strerror(err) + ".";
}

}  // namespace

std::optional<std::string> ReplaceFile(const std::string& path,
                                       const std::vector<std::uint8_t>& bytes, bool sync) {
  if (path.empty()) return Failure(path, ENOENT);

  // A name no one else uses: the target's name, the process and a counter.
  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // O_EXCL refuses a name that already exists, so the loop moves on to the next counter value;
    // any other error would meet the next name too and ends it.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Failure(path, errno);

  // A replaced file keeps its permissions.
  struct stat old{};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

  int err = WriteAndCloseFile(
      fd, temp, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, sync);
  if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) {
    // Saved first, because unlink may overwrite errno.
    err = errno;
    ::unlink(temp.c_str());
  }
  if (err != 0) return Failure(path, err);
  return std::nullopt;
}

}  // namespace tonalix
