// The database and the instrument lists a new installation starts with, read
// from the shipped files the way the program reads them.

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "datafile/IniFile.h"
#include "datafile/Settings.h"
#include "model/AppState.h"
#include "model/AutoFind.h"
#include "model/Keys.h"
#include "model/Solve.h"

namespace tonalix {
namespace {

// Checks the shipped data files themselves, with the program's own readers and lookups. The
// fixture parses tonalix.dat once and keeps the accessor and the filled AppState for its tests,
// which only read them or work on a copy. Checks on line ends and encoding go to the raw bytes
// instead, since the parser would hide such differences. The later tests use the loaded tables for
// naming chords and transposing scales, so a wrong entry shows up as a wrong name. The instrument
// lists need no fixture and are read as plain lines.
const std::string kDataDir = std::string(TONALIX_SOURCE_DIR) + "/data/";

// A file that cannot be opened gives an empty string, so callers have to check that they got
// something.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a CR LF text; fails on a bare CR or LF and on a missing final
// line end.
std::vector<std::string> crlfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "last line has no CR LF";
      // Going on would compute npos + 2, which wraps round to 1, and the loop would never end.
      break;
    }
    std::string line = text.substr(start, end - start);
    // The search stops only at the pair, so a lone CR or LF ends up inside the line and is found
    // here.
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "bare CR or LF in: " << line;
    lines.push_back(std::move(line));
    start = end + 2;
  }
  return lines;
}

// A 36-key keyboard pattern with the given positions lit.
KeyPattern lit(std::initializer_list<int> positions) {
  KeyPattern p(KeyboardKeys, '0');
  // Positions count from 1, the lowest C: lit({1, 5, 8}) sets indexes 0, 4 and 7, which are C, E
  // and G.
  for (int pos : positions) p[static_cast<std::size_t>(pos - 1)] = '1';
  return p;
}

// 1-based index of the entry called `name`, or 0.
int indexOf(const Table& t, const std::string& name) {
  // entry() counts from 1, unlike the Entries array, which leaves 0 free to mean "not found".
  for (int i = 1; i <= t.Count; ++i)
    if (t.entry(i)->Name == name) return i;
  return 0;
}

// Ties a section name in the file to the two flags by which table() picks the loaded table.
struct Section {
  const char* name;
  bool chords;
  bool english;
};
// The order matters: the test for shared pitch classes takes elements 0 and 2 as the two English
// sections.
const Section kSections[] = {
    {"Chords - English", true, true},
    {"Chords - German", true, false},
    {"Scales - English", false, true},
    {"Scales - German", false, false},
};

class DefaultDatabase : public ::testing::Test {
 protected:
  // GoogleTest calls this once, before the first test of the suite, so the file is parsed a single
  // time for all of them.
  static void SetUpTestSuite() {
    ini_ = new TIniFileExt(kDataDir + "tonalix.dat");
    state_ = new AppState;
    ReadChordsFromInifile(*ini_, *state_);
    ReadScalesFromInifile(*ini_, *state_);
  }
  static void TearDownTestSuite() {
    delete state_;
    delete ini_;
    state_ = nullptr;
    ini_ = nullptr;
  }

  static const Table& table(const Section& s) {
    const Database& db = state_->Db;
    if (s.chords) return s.english ? db.EnglishChords : db.GermanChords;
    return s.english ? db.EnglishScales : db.GermanScales;
  }
  // A copy of the loaded state with `language` active.
  static AppState activated(std::uint8_t language) {
    // Activating changes the state, so it is done on a copy; the shared one has to stay as loaded
    // for the other tests, whatever their order.
    AppState s = *state_;
    ActivateLanguageTables(s, language);
    return s;
  }

  // Static because GoogleTest makes a new fixture object for each test, and ordinary members would
  // not last from one to the next.
  static TIniFileExt* ini_;
  static AppState* state_;
};
TIniFileExt* DefaultDatabase::ini_ = nullptr;
AppState* DefaultDatabase::state_ = nullptr;

TEST_F(DefaultDatabase, FileHoldsTheFirstLayoutAndTheFourDatabaseSectionsAndNothingElse) {
  const std::vector<std::string> lines = crlfLines(fileBytes(kDataDir + "tonalix.dat"));
  ASSERT_FALSE(lines.empty());
  std::vector<std::string> headers;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (line.front() == '[') {
      headers.push_back(line);
      continue;
    }
    if (headers.size() <= 2) continue;  // [Positions] and [Notation Window], read below
    const std::size_t eq = line.find('=');
    ASSERT_NE(eq, std::string::npos) << line;
    const std::string key = line.substr(0, eq);
    ASSERT_GE(key.size(), 6u) << line;
    EXPECT_TRUE(key.rfind("Name", 0) == 0 || key.rfind("Keys", 0) == 0) << line;
    EXPECT_EQ(key.substr(4).find_first_not_of("0123456789"), std::string::npos) << line;
  }
  EXPECT_EQ(headers, (std::vector<std::string>{"[Positions]", "[Notation Window]", "[Chords - English]",
                                               "[Chords - German]", "[Scales - English]", "[Scales - German]"}));

  // With no settings in the file but the tool windows' first places every
  // setting keeps its default, the welcome window and the dialogs' places
  // included.
  AppState s;
  ReadIniFile(*ini_, s);
  const AppState defaults;
  EXPECT_TRUE(s.WelcomeMessage);
  EXPECT_EQ(s.Language, LanguageEnglish);
  EXPECT_EQ(s.KeyMode, defaults.KeyMode);
  EXPECT_EQ(s.SelectedChord, defaults.SelectedChord);
  EXPECT_EQ(s.SelectedScale, defaults.SelectedScale);
  EXPECT_EQ(s.MidiInstrument, defaults.MidiInstrument);
  EXPECT_EQ(s.LedColorOn, defaults.LedColorOn);
  for (int i = 0; i < PosGrTon; ++i) EXPECT_EQ(s.WindowPositions[i], defaults.WindowPositions[i]) << i;
  EXPECT_EQ(s.Memory, defaults.Memory);
  // The tool windows: keyboard, auto-find under it, root, list and memory
  // side by side (the layout's own checks are the generator's).
  EXPECT_EQ(s.WindowPositions[PosKeybd], (WindowPosition{8, 72}));
  EXPECT_EQ(s.WindowPositions[PosAtFnd], (WindowPosition{8, 200}));
  EXPECT_EQ(s.WindowPositions[PosGrTon], (WindowPosition{8, 264}));
  EXPECT_EQ(s.WindowPositions[PosListe], (WindowPosition{264, 264}));
  EXPECT_EQ(s.WindowPositions[PosMemry], (WindowPosition{552, 264}));
  // The notation window, hidden until asked for, under the row.
  EXPECT_EQ(s.WindowPositions[PosNotat], (WindowPosition{8, 456}));
  EXPECT_FALSE(s.NotationWindowVisible);
}

TEST_F(DefaultDatabase, BothLanguagesListTheSameEntriesInTheSameOrder) {
  const Database& db = state_->Db;
  // The lower bound also makes sure that the loops below have something to compare.
  EXPECT_GE(db.EnglishChords.Count, 75);
  EXPECT_LE(db.EnglishChords.Count, TableCapacity);
  EXPECT_GE(db.EnglishScales.Count, 75);
  EXPECT_LE(db.EnglishScales.Count, TableCapacity);
  // These must stop the test, because the loops below use the English count to index the German
  // tables.
  ASSERT_EQ(db.GermanChords.Count, db.EnglishChords.Count);
  ASSERT_EQ(db.GermanScales.Count, db.EnglishScales.Count);
  // The languages may differ in names only: entry i must have the same keys in both, so a position
  // means the same chord in either.
  for (int i = 1; i <= db.EnglishChords.Count; ++i)
    EXPECT_EQ(db.GermanChords.entry(i)->Keys, db.EnglishChords.entry(i)->Keys)
        << "chord " << i << " " << db.EnglishChords.entry(i)->Name;
  for (int i = 1; i <= db.EnglishScales.Count; ++i)
    EXPECT_EQ(db.GermanScales.entry(i)->Keys, db.EnglishScales.entry(i)->Keys)
        << "scale " << i << " " << db.EnglishScales.entry(i)->Name;

  // The tables the program starts with, in either language.
  const AppState en = activated(LanguageEnglish);
  const AppState de = activated(LanguageGerman);
  EXPECT_EQ(en.ChordCount(), db.EnglishChords.Count);
  EXPECT_EQ(de.ScaleCount(), db.GermanScales.Count);
  EXPECT_EQ(en.ActiveChords().entry(1)->Name, "Major");
  EXPECT_EQ(de.ActiveChords().entry(1)->Name, "Dur");
  EXPECT_EQ(en.ActiveChords().entry(2)->Name, "Minor");
  EXPECT_EQ(de.ActiveChords().entry(2)->Name, "Moll");
}

TEST_F(DefaultDatabase, EveryEntryIsWellFormedAsStoredInTheFile) {
  for (const Section& sec : kSections) {
    SCOPED_TRACE(sec.name);
    const Table& t = table(sec);
    for (int i = 1; i <= t.Count; ++i) {
      // The raw values, before the reader cuts them.
      const std::string name = ini_->ReadString(sec.name, "Name" + EntrySuffix(i), "*");
      // A missing line would give "*", a single character, and fail the length check below.
      const std::string keys = ini_->ReadString(sec.name, "Keys" + EntrySuffix(i), "*");
      SCOPED_TRACE(name);
      EXPECT_FALSE(name.empty());
      EXPECT_LE(name.size(), MaxNameLength);
      // Equal to the loaded name means that the reader had nothing to cut or trim.
      EXPECT_EQ(name, t.entry(i)->Name);
      // Stops the test on a wrong length, since the checks below index into the string.
      ASSERT_EQ(keys.size(), static_cast<std::size_t>(EntryKeys));
      EXPECT_EQ(keys.find_first_not_of("01"), std::string::npos);
      EXPECT_EQ(keys.front(), '1') << "root not lit";
      if (!sec.chords) {
        // A scale ends on its root an octave up and lights nothing above it.
        EXPECT_EQ(keys[12], '1');
        EXPECT_EQ(keys.find('1', 13), std::string::npos);
      }
    }
    // The file has no entries behind the last one read.
    EXPECT_FALSE(ini_->KeyExists(sec.name, "Name" + EntrySuffix(t.Count + 1)));
  }
}

TEST_F(DefaultDatabase, NoTwoEntriesShareAPitchClassSet) {
  // The English sections are enough, because another test requires the German keys to be the same.
  for (const Section& sec : {kSections[0], kSections[2]}) {
    SCOPED_TRACE(sec.name);
    const Table& t = table(sec);
    // Entries are compared after folding into one octave with root C. A chord with its ninth at
    // position 15 and one with the second at position 3 would therefore count as the same, and
    // automatic naming could not tell them apart. insert() reports false in .second for a set it
    // already holds.
    std::set<PitchClassPattern> seen;
    for (int i = 1; i <= t.Count; ++i)
      EXPECT_TRUE(seen.insert(TransposeEntry(t.entry(i)->Keys, 1)).second)
          << t.entry(i)->Name << " has the pitch classes of an earlier entry";
  }
}

TEST_F(DefaultDatabase, TextsAreWindows1252) {
  const std::string bytes = fileBytes(kDataDir + "tonalix.dat");
  // No UTF-8 lead byte followed by a continuation byte: umlauts and sharp s
  // are single bytes.
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    // Plain char may be signed, and 0xE4 would then be negative and fall outside every range
    // tested below.
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    // In UTF-8 the u umlaut is C3 BC, which matches. The single bytes E4 DF of the German word
    // below do not, because DF lies above the continuation range.
    EXPECT_FALSE(a >= 0xC2 && a <= 0xF4 && b >= 0x80 && b <= 0xBF) << "UTF-8 at byte " << i;
  }
  const Database& db = state_->Db;
  // The literal is split after \xFC because a hex escape takes in every hex digit that follows,
  // and the "b" would become part of it.
  EXPECT_NE(indexOf(db.GermanChords, "\xFC" "berm\xE4\xDF" "ig"), 0);  // übermäßig
  EXPECT_NE(indexOf(db.GermanChords, "vermindert"), 0);
  EXPECT_NE(indexOf(db.GermanScales, "Dorisch"), 0);
  EXPECT_NE(indexOf(db.GermanScales, "Harmonisch Moll"), 0);
  EXPECT_NE(indexOf(db.GermanScales, "Ganztonleiter"), 0);
}

TEST_F(DefaultDatabase, AutoFindNamesTheChordsOfLitKeys) {
  const AppState en = activated(LanguageEnglish);
  const AppState de = activated(LanguageGerman);
  struct Case {
    const char* what;
    KeyPattern keys;
    std::string english;
    std::string german;
  };
  // The lowest key need not be the root: positions 8, 13, 17 and 25 are G, C, E and C, and still
  // give C Major. Position 15 is a D and counts like position 3. Where several entries fit, all
  // are named, joined by " / " and ordered by root from C upwards, so D m6 comes before B m7b5.
  const Case cases[] = {
      {"C E G close", lit({1, 5, 8}), "C Major", "C Dur"},
      {"C E G in three octaves", lit({1, 17, 32}), "C Major", "C Dur"},
      {"G C E, C doubled", lit({8, 13, 17, 25}), "C Major", "C Dur"},
      {"A C E", lit({10, 13, 17}), "A Minor", "A Moll"},
      {"G B D F", lit({8, 12, 15, 18}), "G 7", "G Dominantseptakkord"},
      {"B D F A: Bm7b5 is also Dm6; B is H in German", lit({12, 15, 18, 22}),
       "D m6 / B m7b5 (half-diminished)",
       "D Moll mit Sexte (m6) / H halbverminderter Septakkord (m7b5)"},
      // Equal intervals: the same chord at four roots, root-major from C.
      {"C D# F# A", lit({1, 4, 7, 10}), "C dim7 / D# dim7 / F# dim7 / A dim7",
       "C verminderter Septakkord (dim7) / D# verminderter Septakkord (dim7) / "
       "F# verminderter Septakkord (dim7) / A verminderter Septakkord (dim7)"},
      {"C E G A: C6 is also Am7", lit({1, 5, 8, 10}), "C 6 / A m7",
       "C Dur mit Sexte (6) / A Mollseptakkord (m7)"},
      {"C E G D: the ninth folds; also Em7#5", lit({1, 5, 8, 15}), "C add9 / E m7#5",
       "C Dur mit None (add9) / E Mollseptakkord mit \xFC" "berm\xE4\xDF" "iger Quinte (m7#5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The note names come from the same state as the table, which is how B turns into H in the
    // German result.
    EXPECT_EQ(AutoFindChord(c.keys, en.ActiveChords(), en.NoteNames), c.english);
    EXPECT_EQ(AutoFindChord(c.keys, de.ActiveChords(), de.NoteNames), c.german);
  }
}

TEST_F(DefaultDatabase, ModesOfTheMajorScaleShareItsPitchClasses) {
  const Table& scales = state_->Db.EnglishScales;
  const int major = indexOf(scales, "Major (Ionian)");
  const int dorian = indexOf(scales, "Dorian");
  // Index 0 means the name was not found, and there is no entry to use below.
  ASSERT_NE(major, 0);
  ASSERT_NE(dorian, 0);
  const PitchClassPattern cMajor = TransposeEntry(scales.entry(major)->Keys, 1);
  EXPECT_EQ(TransposeEntry(scales.entry(dorian)->Keys, 3), cMajor);  // D Dorian
  EXPECT_NE(TransposeEntry(scales.entry(dorian)->Keys, 1), cMajor);  // C Dorian
  // The white keys are exactly the seven modes, each at its own root.
  std::vector<std::string> found;
  // Roots form the outer loop, so the matches come in order from C to B. Any other scale that fits
  // the white keys at some root would appear as an extra element and fail the comparison.
  for (int r = 1; r <= 12; ++r)
    for (int i = 1; i <= scales.Count; ++i)
      if (TransposeEntry(scales.entry(i)->Keys, r) == cMajor)
        found.push_back(EnglishNoteNames[static_cast<std::size_t>(r - 1)] + " " +
                        scales.entry(i)->Name);
  EXPECT_EQ(found, (std::vector<std::string>{"C Major (Ionian)", "D Dorian", "E Phrygian",
                                             "F Lydian", "G Mixolydian",
                                             "A Natural minor (Aeolian)", "B Locrian"}));
  // A scale played from its pattern folds to the same pitch classes.
  EXPECT_EQ(FoldPattern(lit({1, 3, 5, 6, 8, 10, 12, 13})), cMajor);
}

// The instrument lists of the options dialog.
TEST(DefaultInstrumentLists, HoldTheNumbered128Programs) {
  struct Case {
    const char* file;
    std::string first;
    std::string fourteenth;
    std::string last;
  };
  const Case cases[] = {
      {"instr_e.dat", "01 Acoustic Grand Piano", "14 Xylophon", "128 Gunshot"},
      {"instr_d.dat", "01 Akustischer Fl\xFCgel", "14 Xylophon", "128 Gewehrschuss"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<std::string> lines = crlfLines(fileBytes(kDataDir + c.file));
    // Stops here on a wrong number of lines, as the loop indexes all 128.
    ASSERT_EQ(lines.size(), 128u);
    for (int n = 1; n <= 128; ++n) {
      const std::string& line = lines[static_cast<std::size_t>(n - 1)];
      std::ostringstream number;
      // Numbers are padded to two digits only: 1 gives "01 ", 14 gives "14 " and 128 gives "128 ".
      number << (n < 10 ? "0" : "") << n << ' ';
      EXPECT_EQ(line.rfind(number.str(), 0), 0u) << line;
      // The line must go on after the number and its blank, so that no program is left without a
      // name.
      EXPECT_GT(line.size(), number.str().size()) << line;
      EXPECT_NE(line.back(), ' ') << line;
    }
    EXPECT_EQ(lines.front(), c.first);
    // Index 13 is program 14; together with the first and last line it catches names shifted
    // against their numbers.
    EXPECT_EQ(lines[13], c.fourteenth);
    EXPECT_EQ(lines.back(), c.last);
  }
}

}  // namespace
}  // namespace tonalix
