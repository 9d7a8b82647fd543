// Where the data file lives: beside a program run from its own folder, in the
// user's folders for an installed one; the first start there is seeded with
// the shipped database and never overwrites the user's file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "../common/OtherUser.h"
#include "../common/FakeEnvironment.h"
#include "../common/ScratchDir.h"
#include "datafile/DataLocation.h"
#include "datafile/PosixFile.h"
#include "model/AppState.h"

namespace tonalix {
namespace {

TEST(DataLocation, ProgramInItsOwnFolderKeepsEverythingBesideIt) {
  ScratchDir program;
  Env env{{{"XDG_CONFIG_HOME", "/elsewhere"}, {"HOME", "/home/x"}}};
  const DataLocation loc = ChooseDataLocation(program.Path(), env.lookup());
  EXPECT_FALSE(loc.UserFolder);
  EXPECT_EQ(loc.DataDir, program.Path() + "/");
  EXPECT_FALSE(PrepareDataLocation(loc, program.Path()));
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
  ASSERT_FALSE(PrepareDataLocation(loc, program.Path()));
  EXPECT_EQ(Get(loc.DataDir + "tonalix.dat"), "[Chords English]\r\n01=Major\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(loc.DataDir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  Put(loc.DataDir + "tonalix.dat", "mine");
  ASSERT_FALSE(PrepareDataLocation(loc, program.Path()));
  EXPECT_EQ(Get(loc.DataDir + "tonalix.dat"), "mine");

  AppState s;
  SetFileNames(s, program.Path(), loc.DataDir);
  EXPECT_EQ(s.ProgramDir, program.Path() + "/");
  EXPECT_EQ(s.DataFileName, loc.DataDir + "tonalix.dat");
  EXPECT_EQ(s.CopyFileName, loc.DataDir + "tona_cop.dat");
  EXPECT_EQ(home.Names(), std::vector<std::string>{"config"});
}

// A program folder the program may not write but which holds the user's own
// data file seeds the user's folder with that file (its copy when that is
// all there is), so chords, slots and settings come along; an installed
// program seeds with the shipped database; a user's folder that has a data
// file is never seeded again.
TEST(DataLocation, AReadOnlyProgramFolderSeedsTheUsersFolderWithItsOwnDataFile) {
  struct Case {
    const char* what;
    bool installed;
    std::vector<std::string> files;  // in the program folder: name=contents
    const char* seeded;              // what the user's folder starts with
    const char* from;                // the user's file it came from, or ""
  } cases[] = {
      {"the user's data file first", false, {"tonalix.dat=mine", "tona_cop.dat=older", "tonalix_default.dat=shipped"},
       "mine", "tonalix.dat"},
      {"only the copy: the copy", false, {"tona_cop.dat=older", "tonalix_default.dat=shipped"}, "older",
       "tona_cop.dat"},
      {"neither: the shipped database, said nowhere", false, {"tonalix_default.dat=shipped"}, "shipped", ""},
      {"installed: the shipped database, not the folder's tonalix.dat", true,
       {"tonalix.dat=as shipped", "tonalix_default.dat=shipped", "tona_cop.dat=older"}, "shipped", ""},
      {"installed without the default: its shipped tonalix.dat", true, {"tonalix.dat=as shipped"}, "as shipped",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir program, home;
    if (c.installed) Put(program.File(InstalledMarkerName), "");
    for (const std::string& f : c.files) {
      const std::size_t eq = f.find('=');
      Put(program.File(f.substr(0, eq)), f.substr(eq + 1));
    }
    const DataLocation loc{home.File("config") + "/tonalix/", true};
    std::string from = "stale";
    ASSERT_FALSE(PrepareDataLocation(loc, program.Path(), &from));
    EXPECT_EQ(Get(loc.DataDir + "tonalix.dat"), c.seeded);
    EXPECT_EQ(from, *c.from ? program.File(c.from) : "");
    // The next start finds the user's file and seeds nothing.
    Put(loc.DataDir + "tonalix.dat", "changed");
    ASSERT_FALSE(PrepareDataLocation(loc, program.Path(), &from));
    EXPECT_EQ(from, "");
    EXPECT_EQ(Get(loc.DataDir + "tonalix.dat"), "changed");
  }
  // A data file that is not a regular file is not the user's data: the copy.
  ScratchDir program, home;
  ASSERT_EQ(::mkdir(program.File("tonalix.dat").c_str(), 0755), 0);
  Put(program.File("tona_cop.dat"), "older");
  const DataLocation loc{home.File("config") + "/tonalix/", true};
  std::string from;
  ASSERT_FALSE(PrepareDataLocation(loc, program.Path(), &from));
  EXPECT_EQ(Get(loc.DataDir + "tonalix.dat"), "older");
  EXPECT_EQ(from, program.File("tona_cop.dat"));
}

// The whole way, as a user meets it: a copied program folder that became
// read-only for that user, with their tonalix.dat in it.
TEST(DataLocation, ACopiedProgramFolderThatBecameReadOnlyKeepsTheUsersData) {
  if (!test::CanBecomeOtherUser()) GTEST_SKIP() << "root writes every folder: needs root to act as a second user";
  ScratchDir scratch;
  ::chmod(scratch.Path().c_str(), 0755);
  const std::string program = scratch.File("program");
  const std::string config = scratch.File("config");
  ASSERT_EQ(::mkdir(program.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(config.c_str(), 0700), 0);
  ASSERT_EQ(::chown(config.c_str(), test::OtherUid, test::OtherGid), 0);
  Put(program + "/tonalix.dat", "[General]\r\nLanguage=German\r\n");
  Put(program + "/tonalix_default.dat", "[Chords - English]\r\n");
  ::chmod((program + "/tonalix.dat").c_str(), 0644);
  ::chmod((program + "/tonalix_default.dat").c_str(), 0644);
  const int code = test::RunAsOtherUser([&] {
    Env env{{{"XDG_CONFIG_HOME", config}}};
    const DataLocation loc = ChooseDataLocation(program, env.lookup());
    if (!loc.UserFolder || loc.DataDir != config + "/tonalix/") return 1;
    std::string from;
    if (PrepareDataLocation(loc, program, &from)) return 2;
    if (from != program + "/tonalix.dat") return 3;
    return Get(loc.DataDir + "tonalix.dat") == "[General]\r\nLanguage=German\r\n" ? 0 : 4;
  });
  EXPECT_EQ(code, 0) << "1: not the user's folder, 2: failed, 3: not said where from, 4: not the user's file";
}

// A folder that cannot be made is said in the language read afterwards.
TEST(DataLocation, AFolderThatCannotBeMadeIsSaidInBothLanguages) {
  ScratchDir program, config;
  Put(config.File("tonalix"), "a file where the folder would be");
  Env env{{{"XDG_CONFIG_HOME", config.Path()}}};
  Put(program.File(InstalledMarkerName), "");
  const DataLocation loc = ChooseDataLocation(program.Path(), env.lookup());
  ASSERT_TRUE(loc.UserFolder);
  const DataLocationError error = PrepareDataLocation(loc, program.Path());
  ASSERT_TRUE(error);
  EXPECT_EQ(error.What, DataLocationError::CannotCreateFolder);
  EXPECT_EQ(DataLocationErrorText(error, LanguageEnglish),
            "Cannot create the folder " + loc.DataDir + ": " + std::strerror(error.Reason));
  EXPECT_EQ(DataLocationErrorText(error, LanguageGerman), "Kann den Ordner " + loc.DataDir + " nicht anlegen: " +
                                                              ReasonText(error.Reason, LanguageGerman));
  EXPECT_EQ(DataLocationErrorText({}, LanguageGerman), "");
  EXPECT_EQ(DataLocationErrorText({DataLocationError::CannotWriteFile, "/c/tonalix.dat", ENOSPC}, LanguageGerman),
            "Kann nicht nach /c/tonalix.dat schreiben: Kein Platz mehr auf dem Speichermedium");
}

TEST(DataLocation, TheNoteOnASeededStartInBothLanguages) {
  EXPECT_EQ(SeededFromProgramFolderNote("/opt/tx/tonalix.dat", "/home/u/.config/tonalix/", LanguageEnglish),
            "The program folder is read-only: started from its tonalix.dat; your data is kept in "
            "/home/u/.config/tonalix/ from now on");
  EXPECT_EQ(SeededFromProgramFolderNote("/opt/tx/tona_cop.dat", "/home/u/.config/tonalix/", LanguageEnglish),
            "The program folder is read-only: started from its copy tona_cop.dat; your data is kept in "
            "/home/u/.config/tonalix/ from now on");
  EXPECT_EQ(SeededFromProgramFolderNote("/opt/tx/tonalix.dat", "/home/u/.config/tonalix/", LanguageGerman),
            "Der Programmordner ist schreibgesch\xFCtzt: mit seiner tonalix.dat gestartet; die Daten liegen ab jetzt "
            "in /home/u/.config/tonalix/");
  EXPECT_EQ(SeededFromProgramFolderNote("/opt/tx/tona_cop.dat", "/c/tonalix/", LanguageGerman),
            "Der Programmordner ist schreibgesch\xFCtzt: mit seiner Kopie tona_cop.dat gestartet; die Daten liegen ab "
            "jetzt in /c/tonalix/");
}

}  // namespace
}  // namespace tonalix
