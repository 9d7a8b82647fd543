#pragma once
// The POSIX file operations behind the data file and the exports: reading a
// regular file, writing and closing a file durably, names of temporary files
// beside a target, following symbolic links, flushing a folder.
//
// Every system call these helpers and the close of the data file make goes
// through one table of functions (`FileCalls`), the real ones by default. A
// test can put its own table in place to make a call fail or to end the
// process at a chosen call, and so check that no failure and no crash loses
// the user's file.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tonalix {

struct FileCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* buf, std::size_t count);
  ssize_t (*write)(int fd, const void* buf, std::size_t count);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*fstat)(int fd, struct stat* st);
  int (*lstat)(const char* path, struct stat* st);
  ssize_t (*readlink)(const char* path, char* buf, std::size_t size);
  int (*link)(const char* from, const char* to);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
};

// The table in use.
const FileCalls& Calls();
// The real system calls.
const FileCalls& SystemFileCalls();

// Puts `calls` in place for its lifetime (tests only; one thread).
class ScopedFileCalls {
 public:
  explicit ScopedFileCalls(const FileCalls& calls);
  ~ScopedFileCalls();
  ScopedFileCalls(const ScopedFileCalls&) = delete;
  ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;

 private:
  const FileCalls* previous_;
};

// What a path names once its symbolic links are followed.
enum class PathKind { Missing, Regular, Other, Unreadable };

// Follows the symbolic links of `path` (its last component, link by link,
// relative targets taken from the link's folder) to the name of the file
// they end at, which need not exist. A loop or more than 40 links gives the
// path as it stands.
std::string FollowLinks(const std::string& path);
// The kind of file `path` names, links followed.
PathKind KindOf(const std::string& path);

// Reads the whole of `path` when it is a regular file of at most `limit`
// bytes read (the rest is left unread). Anything else (missing, a folder, a
// FIFO, a device, unreadable) gives nullopt without waiting: a FIFO is never
// opened for a blocking read.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit);

// The name of a temporary file beside `path` that ends in `suffix`: the
// file's own name followed by `suffix`, with the file's name shortened at its
// end where both together would pass the folder's name limit.
std::string NameBeside(const std::string& path, std::string_view suffix);

// The folder part of `path` ("." when it has none, "/" for the root).
std::string FolderOf(const std::string& path);

// Writes all of `data` to `fd`, going on after interrupted and partial writes.
// Returns 0, or the errno of the failure (EIO for a write that takes nothing).
int WriteAll(int fd, std::string_view data);

// Writes all of `data` to `fd`, the file just opened as `path`, flushes it to
// disk when `sync` is set and closes `fd`. On a failure the file at `path` is
// removed. Returns 0, or the errno of the first failure.
int WriteAndCloseFile(int fd, const std::string& path, std::string_view data, bool sync);

// Creates (or truncates) `path` (never through a link), writes `text`,
// flushes it to disk and closes it. Returns 0, or the errno of the first
// failure, with the partly written file removed.
int WriteFileDurably(const std::string& path, std::string_view text, mode_t mode = 0666);

// Flushes the folder holding `path`, so renames in it reach the disk.
void SyncFolderOf(const std::string& path);

// "Kann nicht nach <fileName> schreiben"
std::string CannotWriteMessage(const std::string& fileName);

}  // namespace tonalix
