// The user's private runtime folder: $XDG_RUNTIME_DIR only when it is this
// user's own folder of mode 0700, else "tonalix-<uid>" in the temporary
// folder, never one that another user made or a link, and a fresh private
// folder when that name is taken.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "../common/OtherUser.h"
#include "../common/FakeEnvironment.h"
#include "../common/ScratchDir.h"
#include "datafile/RuntimeFolder.h"

namespace tonalix {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

std::string StableName(const std::string& tmp) { return tmp + "/tonalix-" + std::to_string(::geteuid()); }

TEST(PrivateRuntimeFolder, XdgRuntimeDirOnlyWhenItIsTheUsersPrivateFolder) {
  struct Case {
    const char* what;
    std::function<std::string(const ScratchDir&)> make;  // the value of XDG_RUNTIME_DIR
    bool taken;
  };
  const Case cases[] = {
      {"own folder 0700", [](const ScratchDir& d) { fs::create_directory(d.File("run")); ::chmod(d.File("run").c_str(), 0700); return d.File("run"); }, true},
      {"with a trailing slash", [](const ScratchDir& d) { fs::create_directory(d.File("run")); ::chmod(d.File("run").c_str(), 0700); return d.File("run") + "/"; }, true},
      {"mode 0755", [](const ScratchDir& d) { fs::create_directory(d.File("run")); ::chmod(d.File("run").c_str(), 0755); return d.File("run"); }, false},
      {"mode 0777", [](const ScratchDir& d) { fs::create_directory(d.File("run")); ::chmod(d.File("run").c_str(), 0777); return d.File("run"); }, false},
      {"a link to a private folder", [](const ScratchDir& d) {
         fs::create_directory(d.File("real"));
         ::chmod(d.File("real").c_str(), 0700);
         fs::create_directory_symlink(d.File("real"), d.File("run"));
         return d.File("run");
       }, false},
      {"a link with a trailing slash", [](const ScratchDir& d) {
         fs::create_directory(d.File("real"));
         ::chmod(d.File("real").c_str(), 0700);
         fs::create_directory_symlink(d.File("real"), d.File("run"));
         return d.File("run") + "//";
       }, false},
      {"another user's folder", [](const ScratchDir& d) {
         fs::create_directory(d.File("run"));
         ::chmod(d.File("run").c_str(), 0700);
         if (::chown(d.File("run").c_str(), test::OtherUid, test::OtherGid) != 0) ADD_FAILURE() << "chown";
         return d.File("run");
       }, false},
      {"a file", [](const ScratchDir& d) { std::ofstream(d.File("run")) << "x"; return d.File("run"); }, false},
      {"missing", [](const ScratchDir& d) { return d.File("run"); }, false},
      {"relative", [](const ScratchDir&) { return std::string("run"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) == "another user's folder" && !test::CanBecomeOtherUser()) continue;
    ScratchDir dir, tmp;
    Env env{{{"XDG_RUNTIME_DIR", c.make(dir)}, {"TMPDIR", tmp.Path()}}};
    const RuntimeFolder folder = PrivateRuntimeFolder(env.lookup());
    EXPECT_TRUE(folder.Stable);
    if (c.taken) {
      EXPECT_EQ(folder.Path, dir.File("run"));
      EXPECT_EQ(folder.Note, "");
      EXPECT_TRUE(tmp.Names().empty());
    } else {
      // The user's own folder in the temporary folder, made private.
      EXPECT_EQ(folder.Path, StableName(tmp.Path()));
      EXPECT_EQ(ModeOf(folder.Path) & 07777, 0700u);
      EXPECT_NE(folder.Note.find("XDG_RUNTIME_DIR"), std::string::npos) << folder.Note;
    }
    EXPECT_TRUE(IsPrivateFolder(folder.Path));
  }
}

TEST(PrivateRuntimeFolder, TheStableFolderIsMadeOnceAndFoundAgain) {
  ScratchDir tmp;
  Env env{{{"TMPDIR", tmp.Path() + "/"}}};
  const mode_t oldMask = ::umask(0);  // a folder made here is 0700 whatever the umask
  const RuntimeFolder first = PrivateRuntimeFolder(env.lookup());
  ::umask(oldMask);
  EXPECT_EQ(first.Path, StableName(tmp.Path()));
  EXPECT_TRUE(first.Stable);
  EXPECT_EQ(first.Note, "");
  EXPECT_EQ(ModeOf(first.Path) & 07777, 0700u);
  std::ofstream(first.Path + "/kept") << "x";
  const RuntimeFolder again = PrivateRuntimeFolder(env.lookup());
  EXPECT_EQ(again.Path, first.Path);
  EXPECT_TRUE(fs::exists(again.Path + "/kept"));

  // The user's own folder of that name, but open to others: passed over.
  ::chmod(first.Path.c_str(), 0755);
  const RuntimeFolder open = PrivateRuntimeFolder(env.lookup());
  EXPECT_FALSE(open.Stable);
  EXPECT_NE(open.Path, first.Path);
  EXPECT_NE(open.Note.find("0755"), std::string::npos) << open.Note;
  fs::remove(open.Path);
}

// Another local user makes "tonalix-<uid>" of this user in a shared sticky
// temporary folder before the user's start: as an open folder, as a private
// one of their own, and as a link to a folder of theirs. None is used; the
// start gets a fresh folder of its own and leaves theirs alone.
TEST(PrivateRuntimeFolder, AFolderOfThatNameMadeByAnotherUserIsNeverUsed) {
  if (!test::CanBecomeOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
  for (const char* how : {"open folder", "private folder", "link"}) {
    SCOPED_TRACE(how);
    ScratchDir base;
    const std::string shared = base.File("tmp");
    fs::create_directory(shared);
    ::chmod(base.Path().c_str(), 0755);
    ::chmod(shared.c_str(), 01777);  // like /tmp
    const std::string name = StableName(shared);
    const std::string kind = how;
    const int made = test::RunAsOtherUser([&] {
      if (kind == "link") {
        const std::string theirs = shared + "/theirs";
        if (::mkdir(theirs.c_str(), 0700) != 0) return 1;
        return ::symlink(theirs.c_str(), name.c_str()) == 0 ? 0 : 2;
      }
      if (::mkdir(name.c_str(), kind == "open folder" ? 0777 : 0700) != 0) return 3;
      return ::chmod(name.c_str(), kind == "open folder" ? 0777 : 0700) == 0 ? 0 : 4;
    });
    ASSERT_EQ(made, 0);

    Env env{{{"TMPDIR", shared}}};
    const RuntimeFolder folder = PrivateRuntimeFolder(env.lookup());
    EXPECT_FALSE(folder.Stable);
    ASSERT_FALSE(folder.Path.empty());
    EXPECT_NE(folder.Path, name);
    EXPECT_EQ(folder.Path.rfind(name + "-", 0), 0u) << folder.Path;
    EXPECT_TRUE(IsPrivateFolder(folder.Path));
    EXPECT_NE(folder.Note.find(name), std::string::npos) << folder.Note;
    // Theirs is as they left it.
    struct stat st {};
    ASSERT_EQ(::lstat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, test::OtherUid);
    EXPECT_EQ(S_ISLNK(st.st_mode), kind == "link");
  }
}

}  // namespace
}  // namespace tonalix
