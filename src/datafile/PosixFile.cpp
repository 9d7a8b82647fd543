/*
 * Reads, writes and names files through POSIX calls taken from a replaceable table. Calls() looks
 * the table up afresh at each use, so a ScopedFileCalls swap affects the helpers from their next
 * call on. A durable write runs from WriteFileDurably through WriteAndCloseFile to WriteAll, and
 * failures travel back as errno values, with 0 for success. Flushing the folder entry is a
 * separate step, SyncFolderOf, which the caller runs after its renames.
 */
#include "datafile/PosixFile.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tonalix {

namespace {

// ::open is variadic, so its address does not fit the table's three-argument pointer; this wrapper
// gives it the fixed signature.
int SysOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t SysRead(int fd, void* buf, std::size_t count) { return ::read(fd, buf, count); }
ssize_t SysWrite(int fd, const void* buf, std::size_t count) { return ::write(fd, buf, count); }
int SysFsync(int fd) { return ::fsync(fd); }
int SysClose(int fd) { return ::close(fd); }
int SysFstat(int fd, struct stat* st) { return ::fstat(fd, st); }
int SysLstat(const char* path, struct stat* st) { return ::lstat(path, st); }
ssize_t SysReadlink(const char* path, char* buf, std::size_t size) { return ::readlink(path, buf, size); }
int SysLink(const char* from, const char* to) { return ::link(from, to); }
int SysRename(const char* from, const char* to) { return ::rename(from, to); }
int SysUnlink(const char* path) { return ::unlink(path); }

// Filled by position, so the order must match the fields of FileCalls. Swapping link and rename
// would still compile, as their signatures are the same.
const FileCalls kSystem{SysOpen,  SysRead,     SysWrite, SysFsync,  SysClose,  SysFstat,
                        SysLstat, SysReadlink, SysLink,  SysRename, SysUnlink};
const FileCalls* current = &kSystem;

}  // namespace

const FileCalls& Calls() { return *current; }
const FileCalls& SystemFileCalls() { return kSystem; }

// Only the address is kept, so `calls` must outlive this object. Nested scopes must end in reverse
// order to restore the right table.
ScopedFileCalls::ScopedFileCalls(const FileCalls& calls) : previous_(current) { current = &calls; }
ScopedFileCalls::~ScopedFileCalls() { current = previous_; }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // For "/x" the general case below would give an empty string instead of the root.
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string FollowLinks(const std::string& path) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (Calls().lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    char buf[PATH_MAX];
    const ssize_t n = Calls().readlink(at.c_str(), buf, sizeof buf);
    // readlink cuts a long target silently, so a completely filled buffer may hold only part of it
    // and is refused.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) return path;
    std::string target(buf, static_cast<std::size_t>(n));
    if (target[0] != '/') {
      const std::size_t slash = at.find_last_of('/');
      // A relative target counts from the link's own folder: "/a/b" pointing to "c" becomes
      // "/a/c".
      target = (slash == std::string::npos ? std::string() : at.substr(0, slash + 1)) + target;
    }
    at = std::move(target);
  }
  return path;
}

PathKind KindOf(const std::string& path) {
  struct stat st {};
  const std::string target = FollowLinks(path);
  // Only ENOENT means missing; a folder that may not be searched, for instance, gives Unreadable.
  if (Calls().lstat(target.c_str(), &st) != 0) return errno == ENOENT ? PathKind::Missing : PathKind::Unreadable;
  if (S_ISLNK(st.st_mode)) return PathKind::Other;  // a loop of links
  return S_ISREG(st.st_mode) ? PathKind::Regular : PathKind::Other;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit) {
  // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer; it is
  // then recognised by its type and left alone.
  const int fd = Calls().open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // Checking the open descriptor, not the path, ensures the type belongs to the very file read
  // below.
  if (Calls().fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    (void)Calls().close(fd);
    return std::nullopt;
  }
  std::string text;
  // The size is only a hint for the allocation; the loop goes by what read returns.
  if (st.st_size > 0) text.reserve(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), limit));
  char buf[65536];
  bool ok = true;
  while (text.size() < limit) {
    // The request shrinks to the room left: with a limit of 70000, a full first read of 65536
    // leaves 4464.
    const ssize_t n = Calls().read(fd, buf, std::min(sizeof buf, limit - text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  (void)Calls().close(fd);
  if (!ok) return std::nullopt;
  return text;
}

std::string NameBeside(const std::string& path, std::string_view suffix) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  long limit = ::pathconf(FolderOf(path).c_str(), _PC_NAME_MAX);
  if (limit <= 0) limit = NAME_MAX;
  const std::size_t nameLength = path.size() - nameStart;
  // With a limit of 255 and a five-byte suffix, 250 bytes of the name remain.
  const std::size_t room = static_cast<std::size_t>(limit) > suffix.size()
                               ? static_cast<std::size_t>(limit) - suffix.size()
                               : 1;
  const std::size_t keep = std::min(nameLength, room);
  return path.substr(0, nameStart + keep) + std::string(suffix);
}

int WriteAll(int fd, std::string_view data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = Calls().write(fd, p, left);
    if (n < 0) {
      // After EINTR nothing was taken, so the same bytes are offered again.
      if (errno != EINTR) return errno;
    } else if (n == 0) {
      return EIO;  // nothing taken and no reason given: give up rather than spin
    } else {
      p += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  return 0;
}

int WriteAndCloseFile(int fd, const std::string& path, std::string_view data, bool sync) {
  int err = WriteAll(fd, data);
  if (err == 0 && sync && Calls().fsync(fd) != 0) err = errno;
  // close stands first in the condition so that it runs even after an earlier error, which is then
  // kept.
  if (Calls().close(fd) != 0 && err == 0) err = errno;
  if (err != 0) (void)Calls().unlink(path.c_str());
  return err;
}

int WriteFileDurably(const std::string& path, std::string_view text, mode_t mode) {
  const int fd = Calls().open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, mode);
  if (fd < 0) return errno != 0 ? errno : EIO;
  return WriteAndCloseFile(fd, path, text, /*sync=*/true);
}

void SyncFolderOf(const std::string& path) {
  const int fd = Calls().open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  // Best effort: the caller is not told when the flush could not be done.
  if (fd < 0) return;
  (void)Calls().fsync(fd);
  (void)Calls().close(fd);
}

std::string CannotWriteMessage(const std::string& fileName) {
  return "Kann nicht nach " + fileName + " schreiben";
}

}  // namespace tonalix
