#include "datafile/ProgramDirectory.h"

#include <limits.h>
#include <unistd.h>

namespace tonalix {

std::string ProgramDirectoryFromExecutable() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf || buf[0] != '/') return {};
  std::string path(buf, static_cast<std::size_t>(n));
  // An executable replaced while it runs is named "<path> (deleted)"; its
  // folder is the same.
  const std::size_t slash = path.find_last_of('/');
  return path.substr(0, slash + 1);
}

}  // namespace tonalix
