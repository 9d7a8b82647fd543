#pragma once
// The POSIX file operations behind the data file and the exports: reading a
// regular file within a limit, finding the file a path names as the kernel
// resolves it, writing and closing a file durably with the permissions of
// the file it replaces, names of temporary files beside a target, flushing a
// folder, and the texts that say why a file could not be used.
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
  int (*fchmod)(int fd, mode_t mode);
  int (*fchown)(int fd, uid_t owner, gid_t group);
  // Whether the effective user may access `path` as `mode` (W_OK, R_OK).
  int (*access)(const char* path, int mode);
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
// path as it stands. This reads the links in the program itself, without the
// kernel's rules for links in shared folders: only for looking, never to
// decide where to write (ResolveFile does that).
std::string FollowLinks(const std::string& path);
// The kind of file `path` names, links followed.
PathKind KindOf(const std::string& path);

// Why a file could not be used: an errno value, or one of these for what the
// system has no error number of its own.
inline constexpr int NotRegularFile = -1;  // a FIFO, a device or a socket
inline constexpr int FileOverLimit = -2;   // larger than the reader's limit
inline constexpr int ReadOnlyFile = -3;    // its permissions let nobody write it
inline constexpr int NotReadAtStart = -4;  // a data file the start could not read

// The text for `reason` in the language `language` (LanguageEnglish or
// LanguageGerman): the system's own text for an errno value (in the locale's
// language and encoding, as strerror gives it), in German ASCII texts of our
// own for the usual reasons a file cannot be written (no permission, no
// room, a read-only file system, a missing folder ...), and ASCII texts of
// our own for the reasons above (`limit` names the reader's limit).
std::string ReasonText(int reason, int language, std::size_t limit = 0);

// The outcome of reading a file: its bytes, or why not. `Reason` is 0 on
// success, ENOENT when the file is not there, EISDIR for a folder,
// NotRegularFile, FileOverLimit, or the errno of the open or read.
struct FileRead {
  std::optional<std::string> Text;
  int Reason = 0;
};
// Reads the whole of `path` when it is a regular file of at most `limit`
// bytes. The file is opened without waiting (a FIFO or a device is never
// read, and never blocks), links are followed by the kernel's rules, and
// nothing is thrown. A file larger than `limit` is not read at all.
FileRead ReadFileWithin(const std::string& path, std::size_t limit);
// The bytes of ReadFileWithin, or nullopt for any failure.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit);

// The file a path names, found as the kernel finds it when the path is
// opened, so the kernel's protection for symbolic links in shared sticky
// folders applies to every link on the way.
struct ResolvedFile {
  int Error = 0;        // errno when the path cannot be used; 0 otherwise
  bool Exists = false;  // the path names an existing file (of any kind)
  std::string Path;     // the file to replace: the path, or where its links lead
  struct stat Status {};  // the file's status when it exists (links followed)
};
// A path that is no link is taken as it stands. A link is opened (O_PATH,
// which neither opens a device nor waits on a FIFO) and its file named
// through /proc/self/fd, checked against what the name holds; a link to a
// file that is not there names the file the kernel would create through it
// (made and removed again, so the kernel's rules decide).
ResolvedFile ResolveFile(const std::string& path);

// Gives the file open as `fd` the permission bits of `like`, and its owner
// and group where the user may (root: always; another user: the group of a
// file of their own, when they belong to it). Failures are ignored: the file
// then keeps the mode it was made with.
void TakeOwnerAndMode(int fd, const struct stat& like);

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
// flushes it to disk and closes it. With `like` the file gets that file's
// permissions and owner (TakeOwnerAndMode) before anything is written, and
// is made 0600 until then; without it, `mode` as the umask leaves it.
// Returns 0, or the errno of the first failure, with the partly written file
// removed.
int WriteFileDurably(const std::string& path, std::string_view text, mode_t mode = 0666,
                     const struct stat* like = nullptr);

// Flushes the folder holding `path`, so renames in it reach the disk.
void SyncFolderOf(const std::string& path);

// "Kann nicht nach <fileName> schreiben", and with a reason ": <reason>"
// after it (ReasonText in `language`).
std::string CannotWriteMessage(const std::string& fileName);
std::string CannotWriteMessage(const std::string& fileName, int reason, int language,
                               std::size_t limit = 0);

}  // namespace tonalix
