// A data file the start could not read is never replaced by the close
// without the user's word (no permission, another user's private file, a
// file larger than the reader reads), a read-only one neither, and a saved
// data file and its copy keep the old file's permissions and owner.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../common/OtherUser.h"
#include "../common/ScratchDir.h"
#include "datafile/PosixFile.h"
#include "datafile/Settings.h"

namespace tonalix {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "[General]\r\nMidiOctave=2\r\n";

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct stat StatOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) ADD_FAILURE() << path << ": " << std::strerror(errno);
  return st;
}

AppState StateIn(const std::string& dir) {
  AppState s;
  SetFileNames(s, dir);
  s.MidiOctave = 4;
  return s;
}

// As the other user, in a folder of theirs: a data file of `mode`, the
// start, the close, and the close once the user said "replace anyway".
// Returns a bit for each expectation missed.
int UnreadableFileScenario(const std::string& folder, mode_t mode) {
  AppState s = StateIn(folder);
  Put(s.DataFileName, kOld);
  ::chmod(s.DataFileName.c_str(), mode);
  Put(s.CopyFileName, "older copy");
  int missed = 0;
  const OpenedDataFile opened = OpenDataFile(s);
  if (opened.Source != DataFileSource::Unreadable || opened.Reason != EACCES || !s.DataFileUnreadable) missed |= 1;
  if (DataFileUnreadableMessage(opened, LanguageEnglish).find("Permission denied") == std::string::npos) missed |= 2;
  const auto refused = SaveDataFile(s, nullptr);
  if (refused != "Kann nicht nach " + s.DataFileName +
                     " schreiben: It could not be read at the start and is kept as it is")
    missed |= 4;
  ::chmod(s.DataFileName.c_str(), 0600);
  const bool kept = Contents(s.DataFileName) == kOld && Contents(s.CopyFileName) == "older copy";
  ::chmod(s.DataFileName.c_str(), mode);
  if (!kept) missed |= 8;
  // Saved elsewhere: the data file stays as it is.
  if (SaveDataFileTo(s, nullptr, folder + "/elsewhere.dat") || Contents(folder + "/elsewhere.dat") != DataFileText(s, nullptr))
    missed |= 16;
  // Replaced anyway: the old file becomes the copy, whole, and the new one
  // can be read by its owner (its write permission as it was).
  if (SaveDataFile(s, nullptr, DataFileReplace::Anyway)) missed |= 32;
  struct stat st {};
  if (::stat(s.DataFileName.c_str(), &st) != 0 || (st.st_mode & 07777) != (mode | 0400)) missed |= 64;
  ::chmod(s.CopyFileName.c_str(), 0600);
  if (Contents(s.DataFileName) != DataFileText(s, nullptr) || Contents(s.CopyFileName) != kOld) missed |= 128;
  return missed;
}

TEST(UnreadableDataFile, NoPermissionIsToldAndKeptUnlessTheUserSaysReplace) {
  if (!test::CanBecomeOtherUser()) GTEST_SKIP() << "root reads any file: needs root to act as a second user";
  for (const mode_t mode : {0000, 0200}) {
    SCOPED_TRACE(mode);
    ScratchDir dir;
    ::chmod(dir.Path().c_str(), 0755);
    const std::string folder = dir.File("program");
    fs::create_directory(folder);
    ASSERT_EQ(::chown(folder.c_str(), test::OtherUid, test::OtherGid), 0);
    EXPECT_EQ(test::RunAsOtherUser([&] { return UnreadableFileScenario(folder, mode); }), 0)
        << "1: not told at start, 2: no reason, 4: not refused, 8: changed, 16: not saved elsewhere, "
           "32/128: not replaced anyway, 64: the new file's mode";
  }
}

// The data file is another user's private file (0600) in the user's own
// program folder, where the user may rename it.
TEST(UnreadableDataFile, AnotherUsersPrivateFileIsNeverReplacedWithoutAsking) {
  if (!test::CanBecomeOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
  ScratchDir dir;
  ::chmod(dir.Path().c_str(), 0755);
  const std::string folder = dir.File("program");
  fs::create_directory(folder);
  ASSERT_EQ(::chown(folder.c_str(), test::OtherUid, test::OtherGid), 0);
  AppState s = StateIn(folder);
  Put(s.DataFileName, kOld);  // root's, 0600
  ::chmod(s.DataFileName.c_str(), 0600);
  const int code = test::RunAsOtherUser([&] {
    AppState mine = s;
    const OpenedDataFile opened = OpenDataFile(mine);
    if (opened.Source != DataFileSource::Unreadable || opened.Reason != EACCES) return 1;
    if (!SaveDataFile(mine, nullptr)) return 2;
    // Two closes in a row change nothing.
    if (!SaveDataFile(mine, nullptr)) return 3;
    return fs::exists(mine.CopyFileName) ? 4 : 0;
  });
  EXPECT_EQ(code, 0) << "1: not told, 2/3: replaced, 4: a copy appeared";
  EXPECT_EQ(Contents(s.DataFileName), kOld);
  EXPECT_EQ(StatOf(s.DataFileName).st_uid, 0u);
}

TEST(UnreadableDataFile, LargerThanTheReaderReadsIsNeverCutShort) {
  ScratchDir dir;
  AppState s = StateIn(dir.Path());
  // The user's settings behind a large section of junk, beyond the limit.
  Put(s.DataFileName, kOld);
  ASSERT_EQ(::truncate(s.DataFileName.c_str(), static_cast<off_t>(MaxIniFileSize) + 1), 0);
  const OpenedDataFile opened = OpenDataFile(s);
  EXPECT_EQ(opened.Source, DataFileSource::Unreadable);
  EXPECT_EQ(opened.Reason, FileOverLimit);
  EXPECT_EQ(DataFileUnreadableMessage(opened, LanguageEnglish),
            "The data file " + s.DataFileName + " cannot be read: Larger than 64 MiB.\n\n"
            "Tonalix starts with the shipped database and does not replace the file when it ends.");
  EXPECT_EQ(DataFileUnreadableMessage(opened, LanguageGerman).rfind("Die Datendatei " + s.DataFileName +
                                                                      " kann nicht gelesen werden: Mehr als 64 MiB.", 0),
            0u);
  EXPECT_EQ(SaveDataFile(s, nullptr), "Kann nicht nach " + s.DataFileName +
                                          " schreiben: It could not be read at the start and is kept as it is");
  EXPECT_EQ(fs::file_size(s.DataFileName), MaxIniFileSize + 1);

  // A file that grew past the limit while the program ran is kept as well.
  ScratchDir other;
  AppState t = StateIn(other.Path());
  Put(t.DataFileName, kOld);
  ASSERT_EQ(OpenDataFile(t).Source, DataFileSource::DataFile);
  ASSERT_EQ(::truncate(t.DataFileName.c_str(), static_cast<off_t>(MaxIniFileSize) + 1), 0);
  EXPECT_EQ(SaveDataFile(t, nullptr), "Kann nicht nach " + t.DataFileName + " schreiben: Larger than 64 MiB");
  EXPECT_EQ(fs::file_size(t.DataFileName), MaxIniFileSize + 1);
  // Exactly at the limit: read and saved as usual.
  ASSERT_EQ(::truncate(t.DataFileName.c_str(), static_cast<off_t>(MaxIniFileSize)), 0);
  EXPECT_EQ(OpenDataFile(t).Source, DataFileSource::DataFile);
  EXPECT_EQ(SaveDataFile(t, nullptr), std::nullopt);
}

TEST(ReadOnlyDataFile, IsRefusedWithTheReasonAndReplacedOnlyWhenTheUserSaysSo) {
  ScratchDir dir;
  AppState s = StateIn(dir.Path());
  Put(s.DataFileName, kOld);
  ::chmod(s.DataFileName.c_str(), 0444);
  ASSERT_EQ(OpenDataFile(s).Source, DataFileSource::DataFile);
  EXPECT_EQ(SaveDataFile(s, nullptr), "Kann nicht nach " + s.DataFileName + " schreiben: The file is read-only");
  s.Language = LanguageGerman;
  EXPECT_EQ(SaveDataFile(s, nullptr), "Kann nicht nach " + s.DataFileName + " schreiben: Die Datei ist nur lesbar");
  EXPECT_EQ(Contents(s.DataFileName), kOld);
  EXPECT_FALSE(fs::exists(s.CopyFileName));
  // Replaced anyway: still read-only, as the user made it.
  EXPECT_EQ(SaveDataFile(s, nullptr, DataFileReplace::Anyway), std::nullopt);
  EXPECT_EQ(Contents(s.DataFileName), DataFileText(s, nullptr));
  EXPECT_EQ(StatOf(s.DataFileName).st_mode & 07777, 0444u);
  EXPECT_EQ(Contents(s.CopyFileName), kOld);
}

// The data file keeps its mode (and, saved by root, its owner) across a
// close; so does the copy, whether it is a second link or copied byte by
// byte (a file system without links).
TEST(DataFilePermissions, TheNewFileAndTheCopyKeepTheOldFilesModeAndOwner) {
  const FileCalls noLinks = [] {
    FileCalls c = SystemFileCalls();
    c.link = [](const char*, const char*) {
      errno = EPERM;
      return -1;
    };
    return c;
  }();
  for (const bool links : {true, false}) {
    for (const mode_t mode : {0600, 0640, 0664}) {
      SCOPED_TRACE(std::string(links ? "links" : "no links") + ", mode " + std::to_string(mode));
      ScratchDir dir;
      AppState s = StateIn(dir.Path());
      Put(s.DataFileName, kOld);
      ::chmod(s.DataFileName.c_str(), mode);
      const bool chowned = test::CanBecomeOtherUser() &&
                           ::chown(s.DataFileName.c_str(), test::OtherUid, test::OtherGid) == 0;
      {
        std::optional<ScopedFileCalls> scoped;
        if (!links) scoped.emplace(noLinks);
        ASSERT_EQ(SaveDataFile(s, nullptr), std::nullopt);
      }
      for (const std::string& name : {s.DataFileName, s.CopyFileName}) {
        SCOPED_TRACE(name);
        const struct stat st = StatOf(name);
        EXPECT_EQ(st.st_mode & 07777, mode);
        if (chowned) {
          EXPECT_EQ(st.st_uid, test::OtherUid);
          EXPECT_EQ(st.st_gid, test::OtherGid);
        }
      }
      EXPECT_EQ(Contents(s.CopyFileName), kOld);
    }
  }
  // No old file: a new one as the umask makes it, as before.
  ScratchDir dir;
  AppState s = StateIn(dir.Path());
  const mode_t mask = ::umask(022);
  ASSERT_EQ(SaveDataFile(s, nullptr), std::nullopt);
  ::umask(mask);
  EXPECT_EQ(StatOf(s.DataFileName).st_mode & 07777, 0644u);
}

}  // namespace
}  // namespace tonalix
