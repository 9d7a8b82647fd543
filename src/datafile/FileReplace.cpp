#include "datafile/FileReplace.h"

#include "datafile/PosixFile.h"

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

  // A target that is a symbolic link: the file it names is replaced and the
  // link stays as it is.
  const std::string target = FollowLinks(path);
  struct stat old {};
  const bool replacing = Calls().lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // A file the user may not write is not replaced behind their back.
  if (replacing && ::access(target.c_str(), W_OK) != 0) return Failure(path, errno);

  // A name no one else uses beside the target: its name (shortened where
  // the folder's name limit demands), the process and a counter.
  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = NameBeside(target, ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fd = Calls().open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Failure(path, errno);

  // A replaced file keeps its permissions.
  if (replacing) (void)::fchmod(fd, old.st_mode & 07777);

  int err = WriteAndCloseFile(
      fd, temp, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, sync);
  if (err == 0 && Calls().rename(temp.c_str(), target.c_str()) != 0) {
    err = errno;
    (void)Calls().unlink(temp.c_str());
  }
  if (err != 0) return Failure(path, err);
  return std::nullopt;
}

}  // namespace tonalix
