// The close sequence on real files: the copy of the previous file, and a
// failed write that must lose nothing.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "../common/ScratchDir.h"
#include "datafile/Settings.h"
#include "ParsedIni.h"

namespace tonalix {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CRLF line ends, so texts compare byte for byte. A file that can't be
// opened reads as an empty string, so a comparison with non-empty text also proves that the file
// is there.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so the text is flushed and the file closed before the next statement
// looks at it. An existing file is truncated first.
void put(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A default state whose file names point into `dir`. It reads nothing from disk, so a test that
// wants stored settings has to load them itself.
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
  // The readers run on an empty ini, so the state saved below holds what they set for missing
  // keys, as at a real first start.
  ReadIniFile(none, s);
  ReadChordsFromInifile(none, s);
  ReadScalesFromInifile(none, s);
  ASSERT_EQ(SaveDataFile(s, nullptr), std::nullopt);

  const std::string text = contents(s.DataFileName);
  EXPECT_EQ(text, DataFileText(s, nullptr));
  // `rfind` with position 0 can match only at the start, so this checks that the text begins with
  // the section.
  EXPECT_EQ(text.rfind("[Warning]\r\n", 0), 0u);
  EXPECT_NE(text.find("\r\nWelcome Message=0\r\n"), std::string::npos);
  // Empty chord and scale tables leave no section behind. ReadDatabaseOrDefault relies on that
  // difference between no table and some table.
  EXPECT_EQ(text.find("Chords"), std::string::npos);
  EXPECT_EQ(text.find("Scales"), std::string::npos);
  // With no earlier data file there is nothing to copy, and the temporary new file must be gone
  // after a successful save.
  EXPECT_FALSE(fs::exists(s.CopyFileName));
  EXPECT_FALSE(fs::exists(NewFileName(s.DataFileName)));
}

// Three saves in a row with octaves 1, 4 and 1 again. After each later save the copy must hold
// exactly what the data file held just before it.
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
  // Guards the test itself: if both runs wrote the same text, the check of the copy could not tell
  // old from new.
  EXPECT_NE(contents(second.DataFileName), first);
  EXPECT_FALSE(fs::exists(NewFileName(second.DataFileName)));

  // A third run replaces the copy with the second run's file.
  const std::string secondText = contents(second.DataFileName);
  // `s` still has octave 1, so this save brings back the first run's bytes in the data file while
  // the copy moves on to the text with octave 4.
  ASSERT_EQ(SaveDataFile(s, nullptr), std::nullopt);
  EXPECT_EQ(contents(s.CopyFileName), secondText);
  EXPECT_EQ(contents(s.DataFileName), first);
}

// True when the current user can still create files in a folder made
// read-only (root can).
bool writesIgnoreModes(const fs::path& dir) {
  // The mode bits alone don't tell whether a write will fail, so a file is really created. The
  // probe is then removed and the folder made writable again for the caller.
  const fs::path probe = dir / "probe";
  ::chmod(dir.c_str(), 0555);
  std::ofstream out(probe);
  const bool wrote = static_cast<bool>(out);
  out.close();
  ::unlink(probe.c_str());
  ::chmod(dir.c_str(), 0755);
  return wrote;
}

// Each case blocks the save in another way and expects the same result: an error with the system's
// reason, and both the data file and its copy unchanged.
TEST(SaveDataFile, AFailedWriteMovesNothing) {
  struct Case {
    const char* what;
    // Makes the write fail; returns false when it cannot here.
    std::function<bool(const AppState&)> arrange;
    // Runs even when `arrange` returned false, so it must do no harm when nothing was set up.
    std::function<void()> undo;
    int reason;  // the error the message names
  };
  // Read before any case lowers the limit. The undo of the full-disk case holds a reference to it,
  // so it has to outlive the table.
  rlimit oldLimit{};
  ::getrlimit(RLIMIT_FSIZE, &oldLimit);
  const Case cases[] = {
      {"a folder where the new file goes",
       [](const AppState& s) { return fs::create_directory(NewFileName(s.DataFileName)); }, [] {}, EISDIR},
      {"a read-only program folder",
       [](const AppState& s) {
         // For root, mode 0555 stops nothing and the save would succeed, so the case is reported
         // as skipped.
         if (writesIgnoreModes(s.ProgramDir)) return false;
         return ::chmod(s.ProgramDir.c_str(), 0555) == 0;
       },
       [] {}, EACCES},
      {"a disk that fills up while writing",
       [](const AppState&) {
         ::signal(SIGXFSZ, SIG_IGN);
         // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the
         // process. Only the soft limit is lowered, which lets the undo raise it again without
         // privileges.
         rlimit small{};
         ::getrlimit(RLIMIT_FSIZE, &small);
         small.rlim_cur = 100;
         return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
       },
       [&oldLimit] { ::setrlimit(RLIMIT_FSIZE, &oldLimit); }, EFBIG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    AppState s = stateIn(dir.Dir());
    // Both files are written before `arrange`, since the file size limit or the read-only folder
    // would hinder these writes too.
    put(s.DataFileName, "[General]\r\nMidiOctave=2\r\n");
    put(s.CopyFileName, "older copy");
    const bool arranged = c.arrange(s);
    std::optional<std::string> result;
    if (arranged) result = SaveDataFile(s, nullptr);
    // Undone before any check: the size limit applies to the whole process, including test output
    // sent to a file.
    c.undo();
    ::chmod(dir.Dir().c_str(), 0755);
    if (!arranged) {
      std::cout << "[ SKIPPED  ] case: " << c.what << " (cannot be arranged here)\n";
      continue;
    }
    // The message names the data file even where the obstacle is the new file beside it, as in the
    // folder case.
    EXPECT_EQ(result, "Kann nicht nach " + s.DataFileName + " schreiben: " + std::strerror(c.reason));
    EXPECT_EQ(contents(s.DataFileName), "[General]\r\nMidiOctave=2\r\n");
    EXPECT_EQ(contents(s.CopyFileName), "older copy");
    const std::string fresh = NewFileName(s.DataFileName);
    // In the first case the folder put there by `arrange` is still in the way. In the others no
    // partly written new file may remain.
    EXPECT_TRUE(!fs::exists(fresh) || fs::is_directory(fresh));
  }
}

TEST(SaveDataFile, AProgramFolderThatDoesNotExist) {
  ScratchDir dir;
  AppState s = stateIn(dir.Dir() / "gone");
  EXPECT_EQ(SaveDataFile(s, nullptr),
            "Kann nicht nach " + (dir.Dir() / "gone/tonalix.dat").string() + " schreiben: " + std::strerror(ENOENT));
  // The save reports ENOENT and does not create the missing folder.
  EXPECT_FALSE(fs::exists(dir.Dir() / "gone"));

  // File names never built: nothing is written anywhere.
  const AppState unnamed;
  EXPECT_EQ(SaveDataFile(unnamed, nullptr), std::string("Kann nicht nach  schreiben: ") + std::strerror(ENOENT));
  // A new file name built from no data file name would be the bare suffix, which would land in the
  // working directory.
  EXPECT_FALSE(fs::exists(".new"));
}

}  // namespace
}  // namespace tonalix

namespace tonalix {
namespace {

TEST(SaveDataFile, ADataFileThatIsALinkIsWrittenThroughToItsTarget) {
  ScratchDir dir;
  AppState s = stateIn(dir.Dir());
  fs::create_directory(dir.Dir() / "elsewhere");
  const std::string target = (dir.Dir() / "elsewhere" / "mine.dat").string();
  put(target, "[General]\r\nMidiOctave=2\r\n");
  // A relative target counts from the folder of the link, not from the working directory, so the
  // save has to resolve it that way.
  fs::create_symlink("elsewhere/mine.dat", s.DataFileName);  // relative, as users make them

  EXPECT_EQ(OpenDataFile(s).Ini.ReadInteger("General", "MidiOctave", 0), 2);
  s.MidiOctave = 4;
  ASSERT_EQ(SaveDataFile(s, nullptr), std::nullopt);
  // Renaming the new file onto the link's own name would replace the link and leave the target
  // with the old state.
  EXPECT_TRUE(fs::is_symlink(s.DataFileName));
  EXPECT_EQ(contents(target), DataFileText(s, nullptr));
  // The copy takes the target's earlier text but lies beside the link, as a regular file of its
  // own.
  EXPECT_EQ(contents(s.CopyFileName), "[General]\r\nMidiOctave=2\r\n");
  EXPECT_FALSE(fs::is_symlink(s.CopyFileName));
  // A link whose file is not there yet: the file is made.
  fs::remove(target);
  ASSERT_EQ(SaveDataFile(s, nullptr), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(s.DataFileName));
  EXPECT_EQ(contents(target), DataFileText(s, nullptr));
}

TEST(SaveDataFile, ADataFileThatIsNoRegularFileIsNeitherReadNorReplaced) {
  for (const char* what : {"fifo", "folder"}) {
    SCOPED_TRACE(what);
    const bool fifo = std::string(what) == "fifo";
    ScratchDir dir;
    AppState s = stateIn(dir.Dir());
    if (fifo) {
      ASSERT_EQ(::mkfifo(s.DataFileName.c_str(), 0644), 0);
    } else {
      fs::create_directory(s.DataFileName);
    }
    put(s.CopyFileName, "[General]\r\nMidiOctave=5\r\n");
    // The start does not wait on the FIFO. The data file is there, but is
    // none: the start says so and reads nothing, not even the copy.
    const OpenedDataFile opened = OpenDataFile(s);
    EXPECT_EQ(opened.Source, DataFileSource::Unreadable);
    // A FIFO has no fitting errno, so it gets the program's own code with its own text, while a
    // folder keeps EISDIR.
    EXPECT_EQ(opened.Reason, fifo ? NotRegularFile : EISDIR);
    EXPECT_TRUE(s.DataFileUnreadable);
    EXPECT_EQ(opened.Ini.Text(), "");
    EXPECT_EQ(TIniFileExt(s.DataFileName).Text(), "");

    const std::string reason = fifo ? "Not a regular file" : std::strerror(EISDIR);
    EXPECT_EQ(SaveDataFile(s, nullptr), "Kann nicht nach " + s.DataFileName + " schreiben: " + reason);
    // Not even when the user asks for it.
    EXPECT_EQ(SaveDataFile(s, nullptr, DataFileReplace::Anyway),
              "Kann nicht nach " + s.DataFileName + " schreiben: " + reason);
    EXPECT_EQ(fs::status(s.DataFileName).type(),
              std::string(what) == "fifo" ? fs::file_type::fifo : fs::file_type::directory);
    EXPECT_EQ(contents(s.CopyFileName), "[General]\r\nMidiOctave=5\r\n");
    const std::vector<std::string> names = dir.Names();
    // Just the odd data file and the copy: the refused saves left no temporary file.
    EXPECT_EQ(names.size(), 2u);
  }
}

TEST(OpenDataFile, AMissingDataFileIsStoodInForByTheNewFileOrTheCopy) {
  struct Case {
    const char* what;
    bool data, fresh, copy;
    DataFileSource source;
    // Each file holds a different octave, so the value read tells which file was used. 0 is the
    // default passed to ReadInteger when there is none.
    int octave;
  };
  const Case cases[] = {
      {"data file", true, true, true, DataFileSource::DataFile, 1},
      {"new file and copy", false, true, true, DataFileSource::NewFile, 2},
      {"copy only", false, false, true, DataFileSource::CopyFile, 3},
      {"nothing", false, false, false, DataFileSource::None, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    AppState s = stateIn(dir.Dir());
    if (c.data) put(s.DataFileName, "[General]\r\nMidiOctave=1\r\n");
    if (c.fresh) put(NewFileName(s.DataFileName), "[General]\r\nMidiOctave=2\r\n");
    if (c.copy) put(s.CopyFileName, "[General]\r\nMidiOctave=3\r\n");
    // A half-written new file never counts.
    put(dir.File("tonalix.dat.part"), "[General]\r\nMidiOctave=4\r\n");
    const OpenedDataFile opened = OpenDataFile(s);
    EXPECT_EQ(opened.Source, c.source);
    EXPECT_EQ(opened.Ini.ReadInteger("General", "MidiOctave", 0), c.octave);
    // Whichever file was read, the ini carries the data file's name.
    EXPECT_EQ(opened.Ini.FileName(), s.DataFileName);
  }
  EXPECT_EQ(DataFileNote(DataFileSource::NewFile, "/p/tonalix.dat.new", LanguageEnglish),
            "No data file: read tonalix.dat.new of the last close");
  EXPECT_EQ(DataFileNote(DataFileSource::CopyFile, "/p/tona_cop.dat", LanguageGerman),
            "Keine Datendatei: die Kopie tona_cop.dat gelesen");
  EXPECT_EQ(DataFileNote(DataFileSource::DataFile, "/p/tonalix.dat", LanguageEnglish), "");

  // The close after a start from the copy writes the data file and keeps
  // the copy as it was.
  ScratchDir dir;
  AppState s = stateIn(dir.Dir());
  put(s.CopyFileName, "[General]\r\nMidiOctave=3\r\n");
  // Octave 3 goes from the copy into the state, and from there into the new data file checked
  // below.
  ReadIniFile(OpenDataFile(s).Ini, s);
  ASSERT_EQ(SaveDataFile(s, nullptr), std::nullopt);
  EXPECT_EQ(contents(s.CopyFileName), "[General]\r\nMidiOctave=3\r\n");
  EXPECT_NE(contents(s.DataFileName).find("\r\nMidiOctave=3\r\n"), std::string::npos);
}

TEST(ReadDatabaseOrDefault, AFileWithoutAnyTableStartsWithTheShippedDatabase) {
  ScratchDir dir;
  AppState s = stateIn(dir.Dir());
  put(dir.File(DefaultDatabaseFileName),
      "[Chords - English]\r\nName01=Major\r\nKeys01=100010010000000000000000\r\n"
      "[Scales - German]\r\nName01=Dur\r\nKeys01=101011010101000000000000\r\n");
  // None of these yields a table: empty text, UTF-16 bytes, a file with settings only, and a chord
  // section whose single name is `*` with no keys. The length 12 is given because the embedded
  // zero bytes would otherwise end the string early.
  const std::string broken[] = {"", std::string("\xFF\xFE[\0G\0e\0n\0]\0", 12), "[General]\r\nMidiOctave=2\r\n",
                                "[Chords - English]\r\nName01=*\r\n"};
  for (const std::string& text : broken) {
    // A fresh state each round, so that entries loaded for one text can't make the next one pass.
    AppState t = s;
    EXPECT_TRUE(ReadDatabaseOrDefault(parsed(text), t));
    EXPECT_EQ(t.Db.EnglishChords.Count, 1);
    EXPECT_EQ(t.Db.EnglishChords.Entries[0].Name, "Major");
    EXPECT_EQ(t.Db.GermanScales.Entries[0].Name, "Dur");
    EXPECT_EQ(t.Db.GermanChords.Count, 0);
  }
  // Any one table: the file's database as it stands.
  AppState t = s;
  // One German scale is enough. The shipped database is not merged in, so the English chords stay
  // empty although it has some.
  EXPECT_FALSE(ReadDatabaseOrDefault(parsed("[Scales - German]\r\nName01=Moll\r\nKeys01=1\r\n"), t));
  EXPECT_EQ(t.Db.EnglishChords.Count, 0);
  EXPECT_EQ(t.Db.GermanScales.Entries[0].Name, "Moll");
  // No shipped database either: empty, as before.
  fs::remove(dir.File(DefaultDatabaseFileName));
  AppState u = s;
  // False here means that no shipped database was loaded, not that the file had a table.
  EXPECT_FALSE(ReadDatabaseOrDefault(parsed(""), u));
  EXPECT_EQ(u.Db.EnglishChords.Count, 0);
  EXPECT_EQ(DefaultDatabaseNote(LanguageEnglish),
            "No database in the data file: started with the shipped one");
}

}  // namespace
}  // namespace tonalix
