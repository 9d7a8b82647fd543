/*
 * Reads, resolves and writes files through a replaceable table of system calls, and turns failures
 * into message texts. Errors travel as ints: errno values, or special reasons that ReasonText
 * words itself, with 0 meaning none. For a replacement, ResolveFile finds the real target,
 * NameBeside names a temporary file next to it, and WriteFileDurably fills that file; the caller
 * then renames it and calls SyncFolderOf.
 */
#include "datafile/PosixFile.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "model/AppState.h"

namespace tonalix {

namespace {

// The wrappers give each call a fixed signature that fits a function pointer (open itself is
// variadic) and leave errno as the system set it.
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
int SysFchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int SysFchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }
// AT_EACCESS tests with the effective user and group, the ones that opening a file uses; plain
// access() would test the real ones.
int SysAccess(const char* path, int mode) { return ::faccessat(AT_FDCWD, path, mode, AT_EACCESS); }

// Filled by position, so the order here must match the order of the members in FileCalls.
const FileCalls kSystem{SysOpen,  SysRead,     SysWrite, SysFsync,  SysClose,  SysFstat,  SysLstat,
                        SysReadlink, SysLink,  SysRename, SysUnlink, SysFchmod, SysFchown, SysAccess};
// One plain pointer for the whole process, without a lock: it must not be swapped while another
// thread is making calls.
const FileCalls* current = &kSystem;

}  // namespace

const FileCalls& Calls() { return *current; }
const FileCalls& SystemFileCalls() { return kSystem; }

// Only the address is kept, so `calls` must outlive this object. Nested scopes have to end in
// reverse order, as each one puts back the table it found.
ScopedFileCalls::ScopedFileCalls(const FileCalls& calls) : previous_(current) { current = &calls; }
ScopedFileCalls::~ScopedFileCalls() { current = previous_; }

// "a/b.ini" gives "a", "/b.ini" gives "/" and a bare "b.ini" gives ".", so the result can always
// be opened as a folder name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Follows links at the last path component by hand. A name that can't be examined is returned as
// reached, so a dangling link yields the name of its missing target. After 40 hops, or when a link
// can't be read, the original path comes back, which is still a link.
std::string FollowLinks(const std::string& path) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (Calls().lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    char buf[PATH_MAX];
    const ssize_t n = Calls().readlink(at.c_str(), buf, sizeof buf);
    // readlink cuts silently and adds no terminator, so a result that fills the buffer may be
    // incomplete and is not used.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) return path;
    std::string target(buf, static_cast<std::size_t>(n));
    // A relative target counts from the folder of the link, not from the working directory: "/d/x"
    // pointing to "y" becomes "/d/y".
    if (target[0] != '/') {
      const std::size_t slash = at.find_last_of('/');
      target = (slash == std::string::npos ? std::string() : at.substr(0, slash + 1)) + target;
    }
    at = std::move(target);
  }
  return path;
}

PathKind KindOf(const std::string& path) {
  struct stat st {};
  const std::string target = FollowLinks(path);
  // errno is read straight after the failing lstat; a call in between could overwrite it.
  if (Calls().lstat(target.c_str(), &st) != 0) return errno == ENOENT ? PathKind::Missing : PathKind::Unreadable;
  if (S_ISLNK(st.st_mode)) return PathKind::Other;  // a loop of links
  return S_ISREG(st.st_mode) ? PathKind::Regular : PathKind::Other;
}

// Exactly one of Text and Reason is set on return. The type and size are taken from the open
// descriptor, so they describe the file that is read even if the path is renamed meanwhile.
FileRead ReadFileWithin(const std::string& path, std::size_t limit) {
  FileRead result;
  // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer; it is
  // then recognised by its type and left alone.
  const int fd = Calls().open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
  if (fd < 0) {
    result.Reason = errno != 0 ? errno : EIO;
    return result;
  }
  struct stat st {};
  if (Calls().fstat(fd, &st) != 0) {
    result.Reason = errno != 0 ? errno : EIO;
  } else if (S_ISDIR(st.st_mode)) {
    result.Reason = EISDIR;
  } else if (!S_ISREG(st.st_mode)) {
    result.Reason = NotRegularFile;
  } else if (st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > limit) {
    result.Reason = FileOverLimit;
  }
  if (result.Reason != 0) {
    (void)Calls().close(fd);
    return result;
  }
  try {
    std::string text;
    // The size was checked against the limit above, so a huge file can't cause a huge reservation.
    // It is only a hint; the loop reads until end of file.
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    // One byte more than the limit is asked for, to see a file that grew.
    while (text.size() <= limit) {
      // With a limit of 10 and 10 bytes held, 1 more is requested: end of file means the text
      // fits, while an 11th byte makes it FileOverLimit. The loop condition keeps this count at 1
      // or more.
      const ssize_t n = Calls().read(fd, buf, std::min(sizeof buf, limit + 1 - text.size()));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result.Reason = errno != 0 ? errno : EIO;
        break;
      }
      if (n == 0) break;
      text.append(buf, static_cast<std::size_t>(n));
    }
    if (result.Reason == 0 && text.size() > limit) result.Reason = FileOverLimit;
    if (result.Reason == 0) result.Text = std::move(text);
  } catch (const std::bad_alloc&) {
    // Caught here so that the close below still runs and the caller gets a reason instead of an
    // exception.
    result.Reason = ENOMEM;
  }
  (void)Calls().close(fd);
  return result;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit) {
  return ReadFileWithin(path, limit).Text;
}

// The program's own reasons are handled first in both languages; whatever is left is an errno
// value. `limit` matters only for FileOverLimit and should be the one the read was given.
std::string ReasonText(int reason, int language, std::size_t limit) {
  const bool english = language == LanguageEnglish;
  switch (reason) {
    case 0:
      return {};
    case NotRegularFile:
      return english ? "Not a regular file" : "Keine normale Datei";
    case FileOverLimit: {
      // Whole mebibytes are shown as such: 4194304 gives "4 MiB", while 1000 gives "1000 bytes".
      const std::string size = limit >= (1u << 20) && limit % (1u << 20) == 0
                                   ? std::to_string(limit >> 20) + " MiB"
                                   : std::to_string(limit) + (english ? " bytes" : " Bytes");
      return english ? "Larger than " + size : "Mehr als " + size;
    }
    case ReadOnlyFile:
      return english ? "The file is read-only" : "Die Datei ist nur lesbar";
    case NotReadAtStart:
      return english ? "It could not be read at the start and is kept as it is"
                     : "Sie war beim Start nicht lesbar und bleibt, wie sie ist";
    default:
      break;
  }
  // The system speaks the locale's language, which need not be the
  // program's: the usual reasons of a failed save are given in German here
  // (in ASCII, as every text of this layer).
  if (!english) {
    switch (reason) {
      case EACCES:
      case EPERM:
        return "Keine Berechtigung";
      case ENOENT:
        return "Datei oder Ordner gibt es nicht";
      case ENOTDIR:
        return "Ein Teil des Pfades ist kein Ordner";
      case EISDIR:
        return "Das ist ein Ordner";
      case ENOSPC:
        return "Kein Platz mehr auf dem Speichermedium";
      case EDQUOT:
        return "Der Speicherplatz des Benutzers ist aufgebraucht";
      case EROFS:
        return "Das Dateisystem ist nur lesbar";
      case ENAMETOOLONG:
        return "Der Name ist zu lang";
      case ELOOP:
        return "Zu viele symbolische Links";
      case EIO:
        return "Ein-/Ausgabefehler";
      default:
        break;
    }
  }
  return std::strerror(reason);
}

namespace {

// The name of the file open as `fd` (status `st`), read from /proc/self/fd
// and checked against what that name holds now; else the links of `path`
// followed and checked the same way. Empty with `err` set when neither
// names that very file.
std::string NameOfOpenFile(int fd, const struct stat& st, const std::string& path, int& err) {
  // Device and inode together identify a file. A link is refused even if it leads there, because
  // the caller goes on to work with the name itself.
  const auto same = [&st, &err](const std::string& name) {
    struct stat now {};
    if (Calls().lstat(name.c_str(), &now) != 0) {
      err = errno;
      return false;
    }
    return !S_ISLNK(now.st_mode) && now.st_dev == st.st_dev && now.st_ino == st.st_ino;
  };
  char buf[PATH_MAX];
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = Calls().readlink(proc.c_str(), buf, sizeof buf);
  if (n > 0 && static_cast<std::size_t>(n) < sizeof buf && buf[0] == '/') {
    std::string name(buf, static_cast<std::size_t>(n));
    if (same(name)) return name;
  }
  std::string followed = FollowLinks(path);
  if (same(followed)) return followed;
  // `err` may still be set from the first attempt when the second one succeeds, so callers must
  // test the returned name and not `err`.
  if (err == 0) err = ESTALE;  // the name was changed meanwhile
  return {};
}

}  // namespace

// A plain name is returned as it is, and a missing one with Exists false and no Error, since a
// save may create it. For a link, Path becomes the name of the file it leads to.
ResolvedFile ResolveFile(const std::string& path) {
  ResolvedFile r;
  r.Path = path;
  struct stat ls {};
  if (Calls().lstat(path.c_str(), &ls) != 0) {
    if (errno != ENOENT) r.Error = errno != 0 ? errno : EIO;
    return r;
  }
  if (!S_ISLNK(ls.st_mode)) {
    r.Exists = true;
    r.Status = ls;
    return r;
  }
  // A link: the kernel follows it, with its rules for links in shared
  // folders, and tells which file it found.
  bool made = false;
  // O_PATH needs no read permission on the file and doesn't truly open it, so a FIFO or device at
  // the end of the link is not touched; fstat still works on the descriptor.
  int fd = Calls().open(path.c_str(), O_PATH | O_CLOEXEC, 0);
  if (fd < 0 && errno == ENOENT) {
    // A link to a file that is not there: the file it would make.
    fd = Calls().open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    made = fd >= 0;
  }
  if (fd < 0) {
    r.Error = errno != 0 ? errno : EIO;
    return r;
  }
  struct stat st {};
  int err = 0;
  std::string name;
  if (Calls().fstat(fd, &st) != 0) {
    err = errno != 0 ? errno : EIO;
  } else {
    name = NameOfOpenFile(fd, st, path, err);
  }
  (void)Calls().close(fd);
  // The reason was copied to `err` before the close, which may change errno.
  if (name.empty()) {
    r.Error = err;
    return r;
  }
  r.Path = name;
  // The open has no O_EXCL, so another process may have made or filled the file in the meantime.
  // One that holds bytes is kept and reported as existing.
  if (made && S_ISREG(st.st_mode) && st.st_size == 0) {
    // Made only to learn its name: the save creates it in full.
    if (Calls().unlink(name.c_str()) != 0) {
      r.Error = errno != 0 ? errno : EIO;
      r.Exists = true;
      r.Status = st;
    }
    return r;
  }
  r.Exists = true;
  r.Status = st;
  return r;
}

// Both steps are best effort and their results are ignored. The owner is changed only by root or
// by the owner of `like`. The mask drops the file type: 0100644 becomes 0644.
void TakeOwnerAndMode(int fd, const struct stat& like) {
  // The owner first: a change of owner clears the set-id bits.
  if (::geteuid() == 0 || like.st_uid == ::geteuid()) (void)Calls().fchown(fd, like.st_uid, like.st_gid);
  (void)Calls().fchmod(fd, like.st_mode & 07777);
}

// The name is shortened, never the suffix. With a limit of 255 and ".new", 251 bytes remain, so a
// name of 253 bytes loses its last 2.
std::string NameBeside(const std::string& path, std::string_view suffix) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  long limit = ::pathconf(FolderOf(path).c_str(), _PC_NAME_MAX);
  // pathconf gives -1 when the folder can't be queried or has no fixed limit.
  if (limit <= 0) limit = NAME_MAX;
  const std::size_t nameLength = path.size() - nameStart;
  // Comparing first keeps the unsigned subtraction from wrapping when the suffix alone reaches the
  // limit; one byte of the name is then kept.
  const std::size_t room = static_cast<std::size_t>(limit) > suffix.size()
                               ? static_cast<std::size_t>(limit) - suffix.size()
                               : 1;
  const std::size_t keep = std::min(nameLength, room);
  return path.substr(0, nameStart + keep) + std::string(suffix);
}

// write may take less than it was given: if 5 of 8 bytes go out, the next round sends the other 3.
// Empty data returns 0 without a call.
int WriteAll(int fd, std::string_view data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = Calls().write(fd, p, left);
    if (n < 0) {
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

// Takes over `fd`, which is closed whatever happens. The first error is the one returned, and a
// failed file is removed so that no partial one stays behind.
int WriteAndCloseFile(int fd, const std::string& path, std::string_view data, bool sync) {
  int err = WriteAll(fd, data);
  if (err == 0 && sync && Calls().fsync(fd) != 0) err = errno;
  // close can be the first to report a delayed write error, so it counts as a failure too.
  if (Calls().close(fd) != 0 && err == 0) err = errno;
  if (err != 0) (void)Calls().unlink(path.c_str());
  return err;
}

// Writes in place, truncating a leftover of that name, so `path` should be the temporary name and
// not the target. O_NOFOLLOW makes a link at that name fail, and O_NONBLOCK keeps a FIFO without a
// reader from hanging the open.
int WriteFileDurably(const std::string& path, std::string_view text, mode_t mode, const struct stat* like) {
  // A file that takes another's permissions is private until it has them.
  const int fd = Calls().open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                              like != nullptr ? 0600 : mode);
  if (fd < 0) return errno != 0 ? errno : EIO;
  // Done before any data is written, while the file is still empty.
  if (like != nullptr) TakeOwnerAndMode(fd, *like);
  return WriteAndCloseFile(fd, path, text, /*sync=*/true);
}

// Syncing a file doesn't cover its folder entry, so this goes after the rename to make the new
// name last through a crash. Failures are ignored, as the replacement has already taken place.
void SyncFolderOf(const std::string& path) {
  const int fd = Calls().open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return;
  (void)Calls().fsync(fd);
  (void)Calls().close(fd);
}

std::string CannotWriteMessage(const std::string& fileName) {
  return "Kann nicht nach " + fileName + " schreiben";
}

// `language` affects only the reason; the leading text stays the same. Reason 0 leaves out the
// colon as well.
std::string CannotWriteMessage(const std::string& fileName, int reason, int language, std::size_t limit) {
  if (reason == 0) return CannotWriteMessage(fileName);
  return CannotWriteMessage(fileName) + ": " + ReasonText(reason, language, limit);
}

}  // namespace tonalix
