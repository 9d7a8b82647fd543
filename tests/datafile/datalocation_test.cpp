// Where the data file lives: beside a program run from its own folder, in the
// user's folders for an installed one; the first start there is seeded with
// the shipped database and never overwrites the user's file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "../common/ScratchDir.h"
#include "datafile/DataLocation.h"
#include "model/AppState.h"

namespace tonalix {
namespace {

void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
std::string Get(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Env {
  std::map<std::string, std::string> vars;
  EnvironmentLookup lookup() const {
    return [this](const char* name) -> const char* {
      auto it = vars.find(name);
      return it == vars.end() ? nullptr : it->second.c_str();
    };
  }
};

TEST(DataLocation, ProgramInItsOwnFolderKeepsEverythingBesideIt) {
  ScratchDir program;
  Env env{{{"XDG_CONFIG_HOME", "/elsewhere"}, {"HOME", "/home/x"}}};
  const DataLocation loc = ChooseDataLocation(program.Path(), env.lookup());
  EXPECT_FALSE(loc.UserFolder);
  EXPECT_EQ(loc.DataDir, program.Path() + "/");
  EXPECT_EQ(PrepareDataLocation(loc, program.Path()), "");
  EXPECT_TRUE(program.Names().empty());  // nothing made for it
}

TEST(DataLocation, InstalledProgramUsesTheUsersFolders) {
  ScratchDir program;
  Put(program.File(InstalledMarkerName), "");
  struct Case {
    std::map<std::string, std::string> vars;
    std::string data;
  } cases[] = {
      {{{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}}, "/c/tonalix/"},
      {{{"HOME", "/h/"}}, "/h/.config/tonalix/"},
      // relative values are not taken
      {{{"XDG_CONFIG_HOME", "rel"}, {"HOME", "/h"}}, "/h/.config/tonalix/"},
  };
  for (const Case& c : cases) {
    Env env{c.vars};
    const DataLocation loc = ChooseDataLocation(program.Path() + "/", env.lookup());
    EXPECT_TRUE(loc.UserFolder);
    EXPECT_EQ(loc.DataDir, c.data);
  }
  // Without any home there is nowhere else: beside the program.
  Env none;
  EXPECT_FALSE(ChooseDataLocation(program.Path(), none.lookup()).UserFolder);
}

TEST(DataLocation, FirstStartSeedsTheShippedDatabaseAndLaterStartsKeepTheUsersFile) {
  ScratchDir program, home;
  Put(program.File(InstalledMarkerName), "");
  Put(program.File("tonalix.dat"), "[Chords English]\r\n01=Major\r\n");
  Env env{{{"XDG_CONFIG_HOME", home.File("config")}}};
  const DataLocation loc = ChooseDataLocation(program.Path(), env.lookup());
  ASSERT_EQ(PrepareDataLocation(loc, program.Path()), "");
  EXPECT_EQ(Get(loc.DataDir + "tonalix.dat"), "[Chords English]\r\n01=Major\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(loc.DataDir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  Put(loc.DataDir + "tonalix.dat", "mine");
  ASSERT_EQ(PrepareDataLocation(loc, program.Path()), "");
  EXPECT_EQ(Get(loc.DataDir + "tonalix.dat"), "mine");

  AppState s;
  SetFileNames(s, program.Path(), loc.DataDir);
  EXPECT_EQ(s.ProgramDir, program.Path() + "/");
  EXPECT_EQ(s.DataFileName, loc.DataDir + "tonalix.dat");
  EXPECT_EQ(s.CopyFileName, loc.DataDir + "tona_cop.dat");
  EXPECT_EQ(home.Names(), std::vector<std::string>{"config"});
}

}  // namespace
}  // namespace tonalix
