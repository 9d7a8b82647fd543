#include "datafile/FileReplace.h"

#include "datafile/PosixFile.h"
#include "model/AppState.h"

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tonalix {
namespace {

std::string Failure(const std::string& path, int reason, int language) {
  if (language == LanguageEnglish)
    return "The file \"" + path + "\" could not be written: " + ReasonText(reason, language) + ".";
  return "Die Datei \"" + path + "\" konnte nicht geschrieben werden: " + ReasonText(reason, language) + ".";
}

}  // namespace

std::optional<std::string> ReplaceFile(const std::string& path,
                                       const std::vector<std::uint8_t>& bytes, bool sync, int language) {
  if (path.empty()) return Failure(path, ENOENT, language);

  const ResolvedFile target = ResolveFile(path);
  if (target.Error != 0) return Failure(path, target.Error, language);
  if (target.Exists) {
    // Only a regular file is replaced: a folder, a FIFO, a device or a
    // socket chosen as the target stays what it is.
    if (S_ISDIR(target.Status.st_mode)) return Failure(path, EISDIR, language);
    if (!S_ISREG(target.Status.st_mode)) return Failure(path, NotRegularFile, language);
    // A file the user may not write is not replaced behind their back.
    if (Calls().access(target.Path.c_str(), W_OK) != 0) return Failure(path, errno != 0 ? errno : EACCES, language);
  }

  // A name no one else uses beside the target: its name (shortened where
  // the folder's name limit demands), the process and a counter. O_EXCL
  // never follows a link.
  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = NameBeside(target.Path, ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fd = Calls().open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, target.Exists ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Failure(path, errno != 0 ? errno : EIO, language);

  if (target.Exists) TakeOwnerAndMode(fd, target.Status);

  int err = WriteAndCloseFile(
      fd, temp, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, sync);
  if (err == 0 && Calls().rename(temp.c_str(), target.Path.c_str()) != 0) {
    err = errno != 0 ? errno : EIO;
    (void)Calls().unlink(temp.c_str());
  }
  if (err != 0) return Failure(path, err, language);
  if (sync) SyncFolderOf(target.Path);
  return std::nullopt;
}

}  // namespace tonalix
