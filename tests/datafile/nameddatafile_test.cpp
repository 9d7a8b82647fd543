// A data file the user names: its copy beside it (one copy per data file),
// the program's own folders for the rest, nothing seeded into the user's
// folder, and the close that writes the file and its copy there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <sstream>

#include "../common/ScratchDir.h"
#include "datafile/DataLocation.h"
#include "datafile/Settings.h"
#include "model/AppState.h"

namespace tonalix {
namespace {

TEST(NamedDataFile, CopyNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"/d/tonalix.dat", "/d/tona_cop.dat"},   // the program's own rule
      {"/d/jazz.dat", "/d/jazz_cop.dat"},
      {"/d/my.songs.ini", "/d/my.songs_cop.ini"},
      {"/d/plain", "/d/plain_cop"},
      {"/d/.hidden", "/d/.hidden_cop"},
      {"/d.x/plain", "/d.x/plain_cop"},        // a dot in the folder is not an extension
      {"/d/tona_cop.dat", "/d/tona_cop_cop.dat"},  // never the data file itself
  };
  for (const auto& [data, copy] : cases) EXPECT_EQ(CopyFileNameFor(data), copy) << data;
}

TEST(NamedDataFile, FileNamesOfAnInstalledProgram) {
  ScratchDir program, config, user;
  Put(program.File(InstalledMarkerName), "");
  Put(program.File("tonalix.dat"), "[Chords - English]\r\nC1=Major\r\n");
  const std::map<std::string, std::string> vars{{"XDG_CONFIG_HOME", config.Path()}, {"TMPDIR", user.Path()}};
  const EnvironmentLookup env = [&vars](const char* name) -> const char* {
    auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  };

  AppState s;
  const std::string data = user.File("jazz.dat");
  const DataLocation loc = SetFileNamesForDataFile(s, program.Path(), data, env);
  EXPECT_EQ(s.DataFileName, data);
  EXPECT_EQ(s.CopyFileName, user.File("jazz_cop.dat"));
  EXPECT_EQ(s.ProgramDir, program.Path() + "/");  // help, instruments, shipped database

  // Preparing makes nothing: no configuration folder, no seeded file beside
  // the user's.
  EXPECT_FALSE(PrepareDataLocation(loc, program.Path()));
  EXPECT_TRUE(config.Names().empty());
  EXPECT_TRUE(user.Names().empty());
}

TEST(NamedDataFile, TheCloseWritesTheFileAndItsOwnCopy) {
  ScratchDir program, user;
  AppState s;
  SetFileNamesForDataFile(s, program.Path(), user.File("jazz.dat"));
  Put(user.File("tona_cop.dat"), "another data file's copy");

  s.SelectedKey = 3;
  ASSERT_EQ(SaveDataFile(s, nullptr), std::nullopt);  // the first close makes the file
  const std::string first = Get(user.File("jazz.dat"));
  EXPECT_NE(first.find("Selected Key=3\r\n"), std::string::npos);
  s.SelectedKey = 5;
  ASSERT_EQ(SaveDataFile(s, nullptr), std::nullopt);
  EXPECT_NE(Get(user.File("jazz.dat")).find("Selected Key=5\r\n"), std::string::npos);
  EXPECT_EQ(Get(user.File("jazz_cop.dat")), first);
  EXPECT_EQ(Get(user.File("tona_cop.dat")), "another data file's copy");
  EXPECT_TRUE(program.Names().empty());
}

}  // namespace
}  // namespace tonalix
