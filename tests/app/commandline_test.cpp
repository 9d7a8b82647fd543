// The command line as a user types it: --version and --help in both
// languages, Qt's options left to Qt, a data file of the user's own (good,
// missing, unusable) and the errors that end with exit status 2.
#include <gtest/gtest.h>

#include "../common/OtherUser.h"
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "../common/CaseNames.h"
#include "../common/ScratchDir.h"
#include "app/CommandLine.h"
#include "version/Version.h"

namespace tonalix {
namespace {

using Vars = std::map<std::string, std::string>;

// The lookup keeps a reference to the map and gives out pointers into its strings, so the map must
// outlive it. A name not in the map gives nullptr, as getenv does.
EnvironmentLookup LookupIn(const Vars& vars) {
  return [&vars](const char* name) -> const char* {
    auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  };
}

// A program folder of its own and a folder of the user's files. In the
// texts of a case, "@" stands for the user's folder and "%" for the
// program's.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::mkdir(files_.File("folder.dat").c_str(), 0755);
    Put(files_.File("good.dat"), "[Warning]\r\n=***  this is a datafile of Tonalix ***=\r\n[General]\r\nKey Mode=1\r\n");
    Put(files_.File("empty.dat"), "");
    Put(files_.File("notes.txt"), "Shopping list\nmilk\n");
    // The length is given because the bytes hold zeros: without it the string would end at the
    // first one, after 8 of the 17 bytes.
    Put(files_.File("picture.dat"), std::string("\x89PNG\r\n\x1a\n\0\0\0\r[IHDR", 17));
    ::symlink(files_.File("good.dat").c_str(), files_.File("link.dat").c_str());
  }

  // With the user's folder at /tmp/a, "@/good.dat" becomes "/tmp/a/good.dat". Each search goes on
  // behind the text just put in, so a mark inside the folder's own name is not replaced without
  // end.
  std::string Expand(std::string text) const {
    for (auto [mark, folder] : {std::pair{'@', files_.Path()}, std::pair{'%', program_.Path()}})
      for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + folder.size()))
        text.replace(at, 1, folder);
    return text;
  }

  // The given variables stand in for the real environment, which the lookup never reads. The
  // default map is a temporary that lives until the full expression with the call ends, long
  // enough for the lookup's reference to it.
  CommandLine Parse(const std::vector<std::string>& args, const Vars& vars = {{"LANG", "en_GB.UTF-8"}}) const {
    std::vector<std::string> expanded;
    for (const std::string& a : args) expanded.push_back(Expand(a));
    return ParseCommandLine(expanded, program_.Path(), LookupIn(vars));
  }

  ScratchDir program_;
  ScratchDir files_;
};

// One row of the table, filled by position, so the order of the fields matters. The last two have
// defaults because they count only for a run: a row that exits can stop after diagnostics.
struct Case {
  std::string what;
  std::vector<std::string> args;
  Vars env;
  int exitCode;            // -1: the program runs
  std::string output;      // a part of the standard output ("" = none at all)
  std::string diagnostics; // a part of the standard error ("" = none at all)
  std::string dataFile = {};  // for a run: the data file ("" = the usual one)
  bool newDataFile = false;
};

// These two must stand above Cases: such objects of one source file are initialized in order, and
// the table copies them while it is built.
const Vars English{{"LANG", "en_US.UTF-8"}};
const Vars German{{"LANG", "de_DE.UTF-8"}};

// Order matters in the arguments: "--help --bogus" exits 0 with the help, "--bogus --help" exits
// 2. In the locale rows LC_ALL and LC_MESSAGES each win over LANG. The German u-umlaut is c3 bc in
// UTF-8 and fc in Latin-1; its literal is split because the b of "blichen" would otherwise be read
// as another hex digit. In the Qt rows an empty data file shows that a value such as "s.qss" went
// with its option and was not taken for a file name.
const Case Cases[] = {
    {"version", {"--version"}, English, 0, TONALIX_PROGRAM_TITLE "\nBuild " TONALIX_VERSION, ""},
    {"version short, German", {"-v"}, German, 0, "Tonalix 4.0\n", ""},
    {"help", {"--help"}, English, 0, "  FILE, --data FILE  use FILE as the data file", ""},
    {"help names the data file", {"-h"}, English, 0, "\n  %/tonalix.dat\n", ""},
    {"help German", {"--help"}, German, 0, "Aufruf: tonalix [OPTION]... [DATEI]\n", ""},
    {"help German in UTF-8", {"--help"}, German, 0, "statt der \xc3\xbc" "blichen", ""},
    {"help German in Latin-1", {"--help"}, {{"LANG", "de_DE.ISO-8859-15"}}, 0, "statt der \xfc" "blichen", ""},
    {"help German by LC_MESSAGES", {"--help"}, {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_AT.UTF-8"}}, 0,
     "Aufruf", ""},
    {"help English by LC_ALL over LANG", {"--help"}, {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "C"}}, 0, "Usage", ""},
    {"help without any locale", {"--help"}, {}, 0, "Usage", ""},
    {"help before a bad option", {"--help", "--bogus"}, English, 0, "Usage", ""},

    {"unknown long option", {"--bogus"}, English, 2, "",
     "tonalix: unknown option '--bogus'\nTry 'tonalix --help' for the options.\n"},
    {"unknown option German", {"-x"}, German, 2, "", "tonalix: unbekannte Option '-x'\n"},
    {"bad option before help", {"--bogus", "--help"}, English, 2, "", "unknown option '--bogus'"},
    {"a lone dash", {"-"}, English, 2, "", "unknown option '-'"},
    {"one dash for our own option", {"-data", "@/good.dat"}, English, 2, "", "unknown option '-data'"},
    {"a value for a Qt flag", {"-reverse=yes"}, English, 2, "", "unknown option '-reverse=yes'"},
    {"an equals sign Qt does not read", {"--platform=xcb"}, English, 2, "", "unknown option '--platform=xcb'"},
    {"data without a name", {"--data"}, English, 2, "", "tonalix: the option --data needs a file name\n"},
    {"data with an empty name", {"--data="}, English, 2, "", "needs a file name"},

    {"every Qt option, one dash",
     {"-platform", "offscreen", "-display", ":9", "-style", "Fusion", "-stylesheet", "s.qss", "-session", "s1",
      "-reverse", "-qwindowgeometry", "100x80+1+2", "-qwindowtitle", "T", "-qwindowicon", "i.png",
      "-platformpluginpath", "/p", "-platformtheme", "gtk3", "-plugin", "evdevkeyboard", "-widgetcount",
      "-nograb", "-dograb", "-sync", "-geometry", "10x10", "-title", "T", "-name", "n", "-visual", "TrueColor",
      "-ncols", "16", "-cmap", "-dialogs", "none", "-fontengine", "freetype"},
     English, -1, "", "", ""},
    {"every Qt option, two dashes",
     {"--platform", "offscreen", "--display", ":9", "--style", "Fusion", "--stylesheet", "s.qss", "--session",
      "s1", "--reverse", "--qwindowgeometry", "100x80+1+2", "--qwindowtitle", "T", "--qwindowicon", "i.png",
      "--platformpluginpath", "/p", "--platformtheme", "gtk3", "--plugin", "evdevkeyboard", "--widgetcount",
      "--nograb", "--dograb", "--sync", "--geometry", "10x10", "--title", "T", "--name", "n", "--visual",
      "TrueColor", "--ncols", "16", "--cmap", "--dialogs", "none", "--fontengine", "freetype"},
     English, -1, "", "", ""},
    {"Qt values after an equals sign", {"-style=Fusion", "--stylesheet=s.qss", "-qmljsdebugger=port:1234",
                                        "-dialogs=none", "-fontengine=freetype"},
     English, -1, "", "", ""},
    {"a Qt value that looks like a data file", {"-qwindowtitle", "@/good.dat"}, English, -1, "", "", ""},
    {"Qt options around a data file", {"-platform", "xcb", "@/good.dat", "-reverse"}, English, -1, "", "",
     "@/good.dat"},

    {"data option", {"--data", "@/good.dat"}, English, -1, "", "", "@/good.dat"},
    {"data option with an equals sign", {"--data=@/good.dat"}, English, -1, "", "", "@/good.dat"},
    {"a file name alone", {"@/good.dat"}, English, -1, "", "", "@/good.dat"},
    {"an empty file", {"@/empty.dat"}, English, -1, "", "", "@/empty.dat"},
    {"a link names the file it leads to", {"@/link.dat"}, English, -1, "", "", "@/good.dat"},
    {"a name with dots and doubled slashes", {"@//./good.dat"}, English, -1, "", "", "@/good.dat"},
    {"a missing file is made at the close", {"--data", "@/new.dat"}, English, -1, "",
     "tonalix: '@/new.dat' does not exist yet: the program starts with the defaults and makes it at the close\n",
     "@/new.dat", true},
    {"a name after -- may start with a dash", {"--", "@/-odd.dat"}, English, -1, "", "does not exist yet",
     "@/-odd.dat", true},

    {"two data files", {"@/good.dat", "--data", "@/empty.dat"}, English, 2, "",
     "tonalix: only one data file can be given ('@/good.dat', '@/empty.dat')\n"},
    {"a folder", {"--data", "@/folder.dat"}, English, 2, "", "tonalix: '@/folder.dat' is a folder, not a data file\n"},
    {"a folder, German", {"@/folder.dat"}, German, 2, "", "ist ein Ordner, keine Datendatei"},
    {"a device", {"/dev/null"}, English, 2, "", "tonalix: '/dev/null' is not a regular file\n"},
    {"a file in a missing folder", {"@/nowhere/x.dat"}, English, 2, "",
     "tonalix: '@/nowhere/x.dat' does not exist and cannot be made: No such file or directory\n"},
    {"a file below a file", {"@/good.dat/x.dat"}, English, 2, "", "Not a directory"},
    {"a text of another kind", {"@/notes.txt"}, English, 2, "", "'@/notes.txt' is no Tonalix data file"},
    {"binary bytes", {"@/picture.dat"}, English, 2, "", "is no Tonalix data file"},
};

class CommandLineCases : public CommandLineTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CommandLineCases, GivesTheExpectedResult) {
  const Case& c = GetParam();
  const CommandLine result = Parse(c.args, c.env);
  if (c.exitCode < 0) {
    EXPECT_EQ(result.Action, CommandLineAction::Run);
    // An empty expectation asks for an empty DataFile, which stands for the usual file; it does
    // not mean that the value is left unchecked.
    EXPECT_EQ(result.DataFile, c.dataFile.empty() ? "" : Expand(c.dataFile));
    EXPECT_EQ(result.NewDataFile, c.newDataFile);
  } else {
    EXPECT_EQ(result.Action, CommandLineAction::Exit);
    EXPECT_EQ(result.ExitCode, c.exitCode);
  }
  // Both texts are checked for a run as well, since a run can have something to say: with a
  // missing file it goes on, but with a note on the standard error.
  for (auto [part, got] : {std::pair{c.output, result.Output}, std::pair{c.diagnostics, result.Diagnostics}}) {
    // An empty part is found in every text, so the search below would pass whatever was printed;
    // silence needs a comparison of its own.
    if (part.empty())
      EXPECT_EQ(got, "");
    else
      EXPECT_NE(got.find(Expand(part)), std::string::npos) << "in:\n" << got;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineCases, ::testing::ValuesIn(Cases), test::NamedBy(&Case::what));

// The content is compared before and after the parse, for a text and for a binary file, as a
// refusal must not cost users their file.
TEST_F(CommandLineTest, FilesItRefusesAreLeftAsTheyWere) {
  for (const char* name : {"notes.txt", "picture.dat"}) {
    const std::string before = Get(files_.File(name));
    EXPECT_EQ(Parse({"@/" + std::string(name)}).ExitCode, 2);
    EXPECT_EQ(Get(files_.File(name)), before);
  }
  EXPECT_EQ(Parse({"@/new.dat"}).Action, CommandLineAction::Run);
  EXPECT_NE(::access(files_.File("new.dat").c_str(), F_OK), 0) << "the missing file is made only at the close";
}

// The working folder belongs to the whole process, so it is put back before anything is checked;
// later tests then start where this one did.
TEST_F(CommandLineTest, RelativeNamesCountFromTheWorkingFolder) {
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(files_.Dir());
  const CommandLine existing = Parse({"good.dat"});
  // At this point sub does not exist, so the name has to fail, though shortening
  // "./sub/../new.dat" as mere text would give a usable "new.dat".
  const CommandLine throughMissingFolder = Parse({"--data", "./sub/../new.dat"});
  ::mkdir("sub", 0755);
  const CommandLine throughFolder = Parse({"--data", "./sub/../new.dat"});
  std::filesystem::current_path(here);

  // The parser gives names with links resolved, so the expected folder is resolved too; a
  // temporary folder may itself be reached through a link.
  const std::string folder = std::filesystem::canonical(files_.Dir()).string();
  EXPECT_EQ(existing.DataFile, folder + "/good.dat");
  EXPECT_EQ(throughMissingFolder.ExitCode, 2);
  EXPECT_EQ(throughFolder.DataFile, folder + "/new.dat");
  EXPECT_TRUE(throughFolder.NewDataFile);
}

TEST_F(CommandLineTest, AnUnreadableFileIsRefused) {
  ::chmod(files_.File("good.dat").c_str(), 0);
  auto refused = [&] {
    const CommandLine result = Parse({"@/good.dat"});
    return result.ExitCode == 2 && result.Diagnostics.find("cannot be read: Permission denied") != std::string::npos;
  };
  // Root reads every file: then the start is another user's.
  if (test::CanBecomeOtherUser()) {
    ::chmod(files_.Path().c_str(), 0755);
    // The folder is set to 0755 first so that the other user can get to the file, and it is the
    // file's own mode 0 that refuses. A refusal comes back as 0, the value expected here.
    EXPECT_EQ(test::RunAsOtherUser([&] { return refused() ? 0 : 1; }), 0);
  } else {
    EXPECT_TRUE(refused());
  }
}

// The empty marker file is enough to make the program an installed one; without it the help names
// tonalix.dat in the program's folder, as a row of Cases checks. The first environment leads to
// .config below HOME, the second sets both variables and shows that XDG_CONFIG_HOME wins. The line
// breaks in the searched text make it match a whole line.
TEST_F(CommandLineTest, HelpOfAnInstalledProgramNamesTheUsersFolder) {
  Put(program_.File(InstalledMarkerName), "");
  const Vars env{{"LANG", "en_US.UTF-8"}, {"HOME", "/home/ann"}};
  EXPECT_NE(Parse({"--help"}, env).Output.find("\n  /home/ann/.config/tonalix/tonalix.dat\n"), std::string::npos);
  const Vars xdg{{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/ann"}};
  EXPECT_NE(Parse({"--help"}, xdg).Output.find("\n  /cfg/tonalix/tonalix.dat\n"), std::string::npos);
}

// The manual page and --help describe the same options.
TEST(CommandLineManual, NamesEveryOptionOfTheHelp) {
  const std::string manual = Get(TONALIX_SOURCE_DIR "/docs/tonalix.1");
  ASSERT_FALSE(manual.empty());
  // A manual page writes a minus sign as \-, so the literal "\\-\\-data" looks for \-\-data. The
  // list is kept by hand: a new option is checked here once it is added.
  for (const char* option : {"\\-\\-data", "\\-\\-help", "\\-\\-version", "\\-h", "\\-v", "tona_cop.dat",
                             "XDG_CONFIG_HOME", "LC_MESSAGES"})
    EXPECT_NE(manual.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace tonalix
