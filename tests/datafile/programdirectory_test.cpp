// The program folder comes from the executable's real path as bytes, so a
// folder whose name is no UTF-8 (Latin-1 here) is found and used.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../common/ScratchDir.h"
#include "datafile/ProgramDirectory.h"
#include "datafile/Settings.h"

namespace tonalix {
namespace {

namespace fs = std::filesystem;

// Runs `program` (a path of bytes) and returns what it printed.
std::string Output(const std::string& program) {
  std::string out;
  FILE* p = ::popen(("'" + program + "'").c_str(), "r");
  if (p == nullptr) return out;
  std::array<char, 4096> buf{};
  std::size_t n = 0;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  EXPECT_EQ(::pclose(p), 0);
  return out;
}

TEST(ProgramDirectory, IsTheExecutablesRealFolderAsBytes) {
  ScratchDir dir;
  const std::string latin1 = dir.Path() + "/M\xFCsik \xC4nderung";  // "Müsik Änderung" in Latin-1
  ASSERT_TRUE(fs::create_directory(fs::path(latin1)));
  const std::string program = latin1 + "/tonalix";
  fs::copy_file(PROGRAM_DIR_PROBE, fs::path(program));
  EXPECT_EQ(Output(program), latin1 + "/");

  // Started through a link from elsewhere: still the real folder.
  const std::string link = dir.Path() + "/start";
  fs::create_symlink(fs::path(program), fs::path(link));
  EXPECT_EQ(Output(link), latin1 + "/");

  // The data file of that folder is read and written there.
  AppState s;
  SetFileNames(s, latin1 + "/");
  EXPECT_EQ(s.DataFileName, latin1 + "/tonalix.dat");
  ASSERT_EQ(SaveDataFile(s, nullptr), std::nullopt);
  EXPECT_TRUE(fs::exists(fs::path(latin1 + "/tonalix.dat")));
  EXPECT_EQ(OpenDataFile(s).Source, DataFileSource::DataFile);
}

TEST(ProgramDirectory, OfThisProcess) {
  const std::string dir = ProgramDirectoryFromExecutable();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(fs::exists(fs::path(dir) / "datafile_tests"));
}

}  // namespace
}  // namespace tonalix
