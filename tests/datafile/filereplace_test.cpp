// The exports' durable write on real files: a link is replaced only where
// the kernel lets the path be opened through it, special files are never
// replaced by a regular file, and a replaced file keeps its permissions.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "../common/OtherUser.h"
#include "../common/ScratchDir.h"
#include "datafile/FileReplace.h"

namespace tonalix {
namespace {

namespace fs = std::filesystem;

const std::vector<std::uint8_t> kBytes{'n', 'e', 'w'};

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool ProtectedSymlinks() {
  std::ifstream in("/proc/sys/fs/protected_symlinks");
  int on = 0;
  return static_cast<bool>(in >> on) && on != 0;
}

TEST(ReplaceFile, SpecialFilesAreRefusedAndStayWhatTheyAre) {
  struct Case {
    const char* what;
    std::function<bool(const std::string& path)> make;
    fs::file_type type;  // of the path, links followed
    std::string reason;
  };
  const Case cases[] = {
      {"FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, fs::file_type::fifo,
       "Not a regular file"},
      {"folder", [](const std::string& p) { return fs::create_directory(p); }, fs::file_type::directory,
       std::strerror(EISDIR)},
      {"link to /dev/null", [](const std::string& p) { return ::symlink("/dev/null", p.c_str()) == 0; },
       fs::file_type::character, "Not a regular file"},
      {"link to a FIFO",
       [](const std::string& p) { return ::mkfifo((p + ".fifo").c_str(), 0644) == 0 && ::symlink((p + ".fifo").c_str(), p.c_str()) == 0; },
       fs::file_type::fifo, "Not a regular file"},
      {"socket",
       [](const std::string& p) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un addr{};
         addr.sun_family = AF_UNIX;
         std::strncpy(addr.sun_path, p.c_str(), sizeof addr.sun_path - 1);
         const bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
         if (fd >= 0) ::close(fd);
         return ok;
       },
       fs::file_type::socket, "Not a regular file"},
      {"link loop", [](const std::string& p) { return ::symlink(p.c_str(), p.c_str()) == 0; }, fs::file_type::symlink,
       std::strerror(ELOOP)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string path = dir.File("song.mid");
    ASSERT_TRUE(c.make(path));
    const std::size_t names = dir.Names().size();
    const auto error = ReplaceFile(path, kBytes);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "The file \"" + path + "\" could not be written: " + c.reason + ".");
    std::error_code ec;
    EXPECT_EQ(c.type == fs::file_type::symlink ? fs::symlink_status(path).type() : fs::status(path, ec).type(), c.type);
    EXPECT_EQ(dir.Names().size(), names) << "a temporary file was left";
  }
}

// The reason in German, for the usual failures and for our own reasons.
TEST(ReplaceFile, SaysWhyInGerman) {
  ScratchDir dir;
  const std::string fifo = dir.File("song.mid");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::string missing = dir.File("no-folder/song.mid");
  const std::string folder = dir.File("folder");
  fs::create_directory(folder);
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {{missing, "Datei oder Ordner gibt es nicht"}, {fifo, "Keine normale Datei"}, {folder, "Das ist ein Ordner"}};
  for (const auto& c : cases) {
    const auto error = ReplaceFile(c.path, kBytes, true, LanguageGerman);
    ASSERT_TRUE(error.has_value()) << c.path;
    EXPECT_EQ(*error, "Die Datei \"" + c.path + "\" konnte nicht geschrieben werden: " + c.reason + ".");
  }
}

// A link another user put into a shared sticky folder, pointing at a file of
// the user's: the kernel does not follow it for the user
// (fs.protected_symlinks), so the export does not either.
TEST(ReplaceFile, ALinkTheKernelWouldNotFollowIsNotWrittenThrough) {
  if (!test::CanBecomeOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
  ScratchDir dir;
  ::chmod(dir.Path().c_str(), 0755);
  const std::string shared = dir.File("shared");
  fs::create_directory(shared);
  ::chmod(shared.c_str(), 01777);  // like /tmp
  const std::string notes = dir.File("notes.txt");
  Put(notes, "the user's notes");
  ::chmod(notes.c_str(), 0600);
  const std::string link = shared + "/song.mid";
  ASSERT_EQ(test::RunAsOtherUser([&] { return ::symlink(notes.c_str(), link.c_str()) == 0 ? 0 : 1; }), 0);

  const auto error = ReplaceFile(link, kBytes);
  if (!ProtectedSymlinks()) {
    // Without the kernel's protection opening the link is allowed, and so is
    // writing through it.
    std::cout << "[ NOTE     ] fs.protected_symlinks is 0 here: the kernel follows the link\n";
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(Contents(notes), "new");
    return;
  }
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find(std::strerror(EACCES)), std::string::npos) << *error;
  EXPECT_EQ(Contents(notes), "the user's notes");
  EXPECT_TRUE(fs::is_symlink(link));
}

TEST(ReplaceFile, LinksAreReplacedWhereTheyLeadAndTheLinkStays) {
  ScratchDir dir;
  fs::create_directory(dir.File("real"));
  fs::create_directory(dir.File("via"));
  Put(dir.File("real/song.mid"), "old");
  // A relative link through a folder link: ".." counts from where the link
  // really is.
  fs::create_directory_symlink(dir.File("real"), dir.File("via/real"));
  fs::create_symlink("real/../real/song.mid", dir.File("via/song.mid"));
  ASSERT_EQ(ReplaceFile(dir.File("via/song.mid"), kBytes), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(dir.File("via/song.mid")));
  EXPECT_EQ(Contents(dir.File("real/song.mid")), "new");

  // A link to a file that is not there yet: the file is made where it leads.
  fs::create_symlink("real/later.mid", dir.File("later.mid"));
  ASSERT_EQ(ReplaceFile(dir.File("later.mid"), kBytes), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(dir.File("later.mid")));
  EXPECT_EQ(Contents(dir.File("real/later.mid")), "new");
  // One into a folder that is not there fails and makes nothing.
  fs::create_symlink("gone/x.mid", dir.File("gone.mid"));
  const auto error = ReplaceFile(dir.File("gone.mid"), kBytes);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find(std::strerror(ENOENT)), std::string::npos) << *error;
  EXPECT_FALSE(fs::exists(dir.File("gone")));
}

TEST(ReplaceFile, AReplacedFileKeepsItsModeAndOwner) {
  for (const mode_t mode : {0600, 0640, 0604}) {
    SCOPED_TRACE(mode);
    ScratchDir dir;
    const std::string path = dir.File("song.mid");
    Put(path, "old");
    ::chmod(path.c_str(), mode);
    const bool chowned = test::CanBecomeOtherUser() && ::chown(path.c_str(), test::OtherUid, test::OtherGid) == 0;
    ASSERT_EQ(ReplaceFile(path, kBytes), std::nullopt);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    if (chowned) {
      EXPECT_EQ(st.st_uid, test::OtherUid);
    }
    EXPECT_EQ(Contents(path), "new");
  }
}

}  // namespace
}  // namespace tonalix
