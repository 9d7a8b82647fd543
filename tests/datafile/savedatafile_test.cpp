// The close sequence on real files: the copy of the previous file, and a
// failed write that must lose nothing.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "../common/ScratchDir.h"
#include "datafile/Settings.h"

namespace tonalix {
namespace {

namespace fs = std::filesystem;

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void put(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

AppState stateIn(const fs::path& dir) {
  AppState s;
  SetFileNames(s, dir.string());
  return s;
}

TEST(SaveDataFile, NoDataFileYet) {
  ScratchDir dir;
  AppState s = stateIn(dir.Dir());
  // A first start: nothing to read, every default.
  TIniFileExt none(s.DataFileName);
  ReadIniFile(none, s);
  ReadChordsFromInifile(none, s);
  ReadScalesFromInifile(none, s);
  ASSERT_EQ(SaveDataFile(s, nullptr), std::nullopt);

  const std::string text = contents(s.DataFileName);
  EXPECT_EQ(text, DataFileText(s, nullptr));
  EXPECT_EQ(text.rfind("[Warning]\r\n", 0), 0u);
  EXPECT_NE(text.find("\r\nWelcome Message=0\r\n"), std::string::npos);
  EXPECT_EQ(text.find("Chords"), std::string::npos);
  EXPECT_EQ(text.find("Scales"), std::string::npos);
  EXPECT_FALSE(fs::exists(s.CopyFileName));
  EXPECT_FALSE(fs::exists(NewFileName(s.DataFileName)));
}

TEST(SaveDataFile, AfterTwoRunsTheCopyHoldsTheFirstRunsFile) {
  ScratchDir dir;
  AppState s = stateIn(dir.Dir());
  s.MidiOctave = 1;
  ASSERT_EQ(SaveDataFile(s, nullptr), std::nullopt);
  const std::string first = contents(s.DataFileName);

  AppState second = stateIn(dir.Dir());
  ReadIniFile(TIniFileExt(second.DataFileName), second);
  EXPECT_EQ(second.MidiOctave, 1);
  second.MidiOctave = 4;
  ASSERT_EQ(SaveDataFile(second, nullptr), std::nullopt);

  EXPECT_EQ(contents(second.CopyFileName), first);
  EXPECT_EQ(contents(second.DataFileName), DataFileText(second, nullptr));
  EXPECT_NE(contents(second.DataFileName), first);
  EXPECT_FALSE(fs::exists(NewFileName(second.DataFileName)));

  // A third run replaces the copy with the second run's file.
  const std::string secondText = contents(second.DataFileName);
  ASSERT_EQ(SaveDataFile(s, nullptr), std::nullopt);
  EXPECT_EQ(contents(s.CopyFileName), secondText);
  EXPECT_EQ(contents(s.DataFileName), first);
}

// True when the current user can still create files in a folder made
// read-only (root can).
bool writesIgnoreModes(const fs::path& dir) {
  const fs::path probe = dir / "probe";
  ::chmod(dir.c_str(), 0555);
  std::ofstream out(probe);
  const bool wrote = static_cast<bool>(out);
  out.close();
  ::unlink(probe.c_str());
  ::chmod(dir.c_str(), 0755);
  return wrote;
}

TEST(SaveDataFile, AFailedWriteMovesNothing) {
  struct Case {
    const char* what;
    // Makes the write fail; returns false when it cannot here.
    std::function<bool(const AppState&)> arrange;
    std::function<void()> undo;
  };
  rlimit oldLimit{};
  ::getrlimit(RLIMIT_FSIZE, &oldLimit);
  const Case cases[] = {
      {"a folder where the new file goes",
       [](const AppState& s) { return fs::create_directory(NewFileName(s.DataFileName)); }, [] {}},
      {"a read-only program folder",
       [](const AppState& s) {
         if (writesIgnoreModes(s.ProgramDir)) return false;
         return ::chmod(s.ProgramDir.c_str(), 0555) == 0;
       },
       [] {}},
      {"a disk that fills up while writing",
       [](const AppState&) {
         ::signal(SIGXFSZ, SIG_IGN);
         rlimit small{};
         ::getrlimit(RLIMIT_FSIZE, &small);
         small.rlim_cur = 100;
         return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
       },
       [&oldLimit] { ::setrlimit(RLIMIT_FSIZE, &oldLimit); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    AppState s = stateIn(dir.Dir());
    put(s.DataFileName, "[General]\r\nMidiOctave=2\r\n");
    put(s.CopyFileName, "older copy");
    const bool arranged = c.arrange(s);
    std::optional<std::string> result;
    if (arranged) result = SaveDataFile(s, nullptr);
    c.undo();
    ::chmod(dir.Dir().c_str(), 0755);
    if (!arranged) {
      std::cout << "[ SKIPPED  ] case: " << c.what << " (cannot be arranged here)\n";
      continue;
    }
    EXPECT_EQ(result, "Kann nicht nach " + s.DataFileName + " schreiben");
    EXPECT_EQ(contents(s.DataFileName), "[General]\r\nMidiOctave=2\r\n");
    EXPECT_EQ(contents(s.CopyFileName), "older copy");
    const std::string fresh = NewFileName(s.DataFileName);
    EXPECT_TRUE(!fs::exists(fresh) || fs::is_directory(fresh));
  }
}

TEST(SaveDataFile, AProgramFolderThatDoesNotExist) {
  ScratchDir dir;
  AppState s = stateIn(dir.Dir() / "gone");
  EXPECT_EQ(SaveDataFile(s, nullptr), "Kann nicht nach " + (dir.Dir() / "gone/tonalix.dat").string() + " schreiben");
  EXPECT_FALSE(fs::exists(dir.Dir() / "gone"));

  // File names never built: nothing is written anywhere.
  const AppState unnamed;
  EXPECT_EQ(SaveDataFile(unnamed, nullptr), "Kann nicht nach  schreiben");
  EXPECT_FALSE(fs::exists(".new"));
}

}  // namespace
}  // namespace tonalix
