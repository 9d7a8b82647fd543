// The settings of the data file: reading the values as they stand, writing
// every section and key in its order, the main window's placement, and
// bringing hand-edited values into range.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datafile/Settings.h"
#include "ParsedIni.h"

namespace tonalix {
namespace {

// An in-memory window for the placement tests. It stores exactly what the setters are given, with
// no limits of its own, so a clamped or shrunken number seen in a test was computed by the code
// that called the setter.
struct Placement : WindowPlacement {
  int left = 0, top = 0, width = 800, height = 600, state = Normal;
  int Left() const override { return left; }
  int Top() const override { return top; }
  int Width() const override { return width; }
  int Height() const override { return height; }
  int WindowState() const override { return state; }
  void SetLeft(int v) override { left = v; }
  void SetTop(int v) override { top = v; }
  void SetWidth(int v) override { width = v; }
  void SetHeight(int v) override { height = v; }
  void SetWindowState(int v) override { state = v; }
};

// Puts the `[General]` header in front of `lines` and reads the result over `s`. The state is
// taken by value, so the caller's copy stays unchanged. Without a second argument each call starts
// from a default AppState, and one row of a table cannot affect the next.
AppState readGeneral(const std::string& lines, AppState s = {}) {
  ReadIniFile(parsed("[General]\r\n" + lines), s);
  return s;
}

// The keys of `section` in `text`, in file order.
std::vector<std::string> keysOf(const std::string& text, const std::string& section) {
  std::vector<std::string> keys;
  // The line end belongs to the header, so a match is a complete header line and `pos` lands on
  // the first key after it.
  const std::string header = "[" + section + "]\r\n";
  std::size_t pos = text.find(header);
  // A missing section gives an empty list, the same as a section without keys.
  if (pos == std::string::npos) return keys;
  pos += header.size();
  // A section ends at the next header, at the blank line in front of it, or at the end of the
  // text. A key that begins with '[' would end it too.
  while (pos < text.size() && text[pos] != '[' && text[pos] != '\r') {
    // Each key line must end in CRLF, as the written data file has it; the search result is used
    // without a check.
    std::size_t end = text.find("\r\n", pos);
    std::string line = text.substr(pos, end - pos);
    // The search for '=' starts at the second character, so a line that begins with '=' keeps that
    // sign as part of its key. An ordinary line such as `MidiOctave=3` gives `MidiOctave`.
    keys.push_back(line.substr(0, line.find('=', 1)));
    pos = end + 2;
  }
  return keys;
}

// Every stored field of two states.
void expectSameStored(const AppState& a, const AppState& b) {
  EXPECT_EQ(a.KeyMode, b.KeyMode);
  EXPECT_EQ(a.SelectedKey, b.SelectedKey);
  EXPECT_EQ(a.SelectedChord, b.SelectedChord);
  EXPECT_EQ(a.SelectedScale, b.SelectedScale);
  EXPECT_EQ(a.SelectedInversion, b.SelectedInversion);
  EXPECT_EQ(a.CircleMode, b.CircleMode);
  EXPECT_EQ(a.LedColorOn, b.LedColorOn);
  EXPECT_EQ(a.LedColorOff, b.LedColorOff);
  EXPECT_EQ(a.FlashingLeds, b.FlashingLeds);
  EXPECT_EQ(a.BlinkInterval, b.BlinkInterval);
  EXPECT_EQ(a.ShowHints, b.ShowHints);
  EXPECT_EQ(a.HideChromaticScale, b.HideChromaticScale);
  EXPECT_EQ(a.Language, b.Language);
  EXPECT_EQ(a.BackgroundFrom, b.BackgroundFrom);
  EXPECT_EQ(a.BackgroundTo, b.BackgroundTo);
  EXPECT_EQ(a.MidiInstrument, b.MidiInstrument);
  EXPECT_EQ(a.MidiOctave, b.MidiOctave);
  EXPECT_EQ(a.MidiInMode, b.MidiInMode);
  EXPECT_EQ(a.RootWindowVisible, b.RootWindowVisible);
  EXPECT_EQ(a.KeyboardWindowVisible, b.KeyboardWindowVisible);
  EXPECT_EQ(a.ListWindowVisible, b.ListWindowVisible);
  EXPECT_EQ(a.MemoryWindowVisible, b.MemoryWindowVisible);
  EXPECT_EQ(a.AutoFindWindowVisible, b.AutoFindWindowVisible);
  EXPECT_EQ(a.WindowPositions, b.WindowPositions);
  for (std::size_t i = 0; i < a.Memory.size(); ++i) {
    // Slots are counted from 1 in the trace, as in the file's keys: `Memory[2]` is reported as
    // slot 3 and stored under `Mode3`, `Root3` and so on.
    SCOPED_TRACE("slot " + std::to_string(i + 1));
    EXPECT_EQ(a.Memory[i], b.Memory[i]);
  }
  EXPECT_EQ(a.OrderPreset, b.OrderPreset);
  EXPECT_EQ(a.Db.EnglishChords, b.Db.EnglishChords);
  EXPECT_EQ(a.Db.GermanChords, b.Db.GermanChords);
  EXPECT_EQ(a.Db.EnglishScales, b.Db.EnglishScales);
  EXPECT_EQ(a.Db.GermanScales, b.Db.GermanScales);
}

// ---- Reading ----------------------------------------------------------------

TEST(ReadIniFile, ValuesOfTheGeneralSection) {
  struct Case {
    const char* lines;
    std::function<void(const AppState&)> check;
  };
  // Cutting keeps the low bits of the field: 257 - 256 = 1 for an 8-bit key, 200 - 256 = -56 for a
  // signed 8-bit chord, 65586 - 65536 = 50 for the 16-bit interval. The input mode is tested
  // before any cut: 258 would become a valid 2 in 8 bits, yet it is refused. `Circle Mode` is
  // stored inverted, so 0 reads as 1 and 1 as 0. Key names match without regard to case or
  // trailing blanks, while the value `English` must match exactly; other languages read as German.
  const Case cases[] = {
      {"LED Color (On)=0xFF\r\n", [](const AppState& s) { EXPECT_EQ(s.LedColorOn, 255u); }},
      {"Show Hints=yes\r\n", [](const AppState& s) { EXPECT_TRUE(s.ShowHints); }},
      {"Show Hints=0\r\n", [](const AppState& s) { EXPECT_FALSE(s.ShowHints); }},
      {"Language=english\r\n", [](const AppState& s) { EXPECT_EQ(s.Language, LanguageGerman); }},
      {"Language=English\r\n", [](const AppState& s) { EXPECT_EQ(s.Language, LanguageEnglish); }},
      {"Language=German\r\n", [](const AppState& s) { EXPECT_EQ(s.Language, LanguageGerman); }},
      {"Language=\r\n", [](const AppState& s) { EXPECT_EQ(s.Language, LanguageGerman); }},
      {"Midi In Mode=5\r\n", [](const AppState& s) { EXPECT_EQ(s.MidiInMode, 0); }},
      {"Midi In Mode=2\r\n", [](const AppState& s) { EXPECT_EQ(s.MidiInMode, 2); }},
      {"Midi In Mode=258\r\n", [](const AppState& s) { EXPECT_EQ(s.MidiInMode, 0); }},
      {"Circle Mode=0\r\n", [](const AppState& s) { EXPECT_EQ(s.CircleMode, 1); }},
      {"Circle Mode=1\r\n", [](const AppState& s) { EXPECT_EQ(s.CircleMode, 0); }},
      {"Key Mode=0\r\n", [](const AppState& s) { EXPECT_EQ(s.KeyMode, ScaleMode); }},
      {"Key Mode=7\r\n", [](const AppState& s) { EXPECT_EQ(s.KeyMode, ChordMode); }},
      {"Background To=123\r\n", [](const AppState& s) { EXPECT_EQ(s.BackgroundTo, 123u); }},
      {"background to  =0x10\r\n", [](const AppState& s) { EXPECT_EQ(s.BackgroundTo, 16u); }},
      {"Selected Inversion=-1\r\n",
       [](const AppState& s) { EXPECT_EQ(s.SelectedInversion, AutomaticInversion); }},
      {"Selected Inversion=255\r\n", [](const AppState& s) { EXPECT_EQ(s.SelectedInversion, -1); }},
      // Integers are cut to the width of their field.
      {"Selected Key=257\r\n", [](const AppState& s) { EXPECT_EQ(s.SelectedKey, 1); }},
      {"Selected Chord=200\r\n", [](const AppState& s) { EXPECT_EQ(s.SelectedChord, -56); }},
      {"MidiOctave=255\r\n", [](const AppState& s) { EXPECT_EQ(s.MidiOctave, -1); }},
      {"MidiInstrument=-1\r\n", [](const AppState& s) { EXPECT_EQ(s.MidiInstrument, 255); }},
      {"Flashing Interval=65586\r\n", [](const AppState& s) { EXPECT_EQ(s.BlinkInterval, 50); }},
      {"LED Color (Off)=-1\r\n", [](const AppState& s) { EXPECT_EQ(s.LedColorOff, 0xFFFFFFFFu); }},
      {"Welcome Message=0\r\n", [](const AppState& s) { EXPECT_FALSE(s.WelcomeMessage); }},
      {"Hide Chromatic Scale=1\r\n", [](const AppState& s) { EXPECT_TRUE(s.HideChromaticScale); }},
      {"MidiOctave=x\r\nSelected Key=\r\n", [](const AppState& s) {
         // Text that is no number and an empty value both give the default, 3 for the octave and 1
         // for the key.
         EXPECT_EQ(s.MidiOctave, 3);
         EXPECT_EQ(s.SelectedKey, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    c.check(readGeneral(c.lines));
  }
  // An unknown input mode keeps the mode the field had.
  AppState s;
  // The table row for mode 5 starts from mode 0 and cannot tell "kept" from "reset to 0". Starting
  // from 2 can.
  s.MidiInMode = 2;
  EXPECT_EQ(readGeneral("Midi In Mode=5\r\n", s).MidiInMode, 2);
}

TEST(ReadIniFile, MissingFileGivesEveryDefault) {
  AppState s;
  // The fields are first moved away from their defaults. Otherwise a reader that did nothing for a
  // missing file would pass as well.
  s.MidiOctave = 5;
  s.Memory[3].Keys = "1";
  s.OrderPreset[9] = "1";
  s.PlayOrder = "8";
  s.BlinkPhase = false;
  ReadIniFile(TIniFileExt("/nonexistent/tonalix.dat"), s);
  expectSameStored(s, AppState{});
  // These three are not part of expectSameStored and need checks of their own. PlayOrder and
  // BlinkPhase were changed above, so their defaults must have been put back by the read.
  EXPECT_EQ(s.PlayOrder, "12345678");
  EXPECT_TRUE(s.BlinkPhase);
  EXPECT_TRUE(s.WelcomeMessage);
}

TEST(ReadIniFile, PositionsMemoryAndPresetKeys) {
  AppState s;
  // The blanks inside the key names are part of them: `CS  3` and `Inv 3` are padded to the width
  // of the other names. `CS3` is therefore a different key, and its 9 must not replace the 7.
  ReadIniFile(parsed("[Positions]\r\nM_AtFnd X=-5\r\nM_AtFnd Y=70000\r\nEdit    Y=1\r\n"
                     "[Memory]\r\nMode3=0\r\nOrig3=0\r\nRoot3=12\r\nCS  3=7\r\nInv 3=-1\r\n"
                     "Keys3=101\r\nCS3=9\r\n"
                     "[Memory Play Presets]\r\nNr0=11\r\nNr9=8765\r\n"),
              s);
  // Coordinates are cut to signed 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(s.WindowPositions[PosAtFnd], (WindowPosition{-5, 4464}));
  // Only Y is in the file for this window, so X stays at its default of 130. The two halves of a
  // position are read independently.
  EXPECT_EQ(s.WindowPositions[PosEdit], (WindowPosition{130, 1}));
  EXPECT_EQ(s.WindowPositions[PosKeybd], DefaultWindowPositions[PosKeybd]);
  const MemorySlot want{false, ScaleMode, 12, 7, -1, "101"};
  // Memory keys count from 1, so the keys ending in 3 fill index 2. The preset keys below count
  // from 0, so `Nr0` is index 0 and `Nr9` index 9.
  EXPECT_EQ(s.Memory[2], want);
  EXPECT_EQ(s.Memory[1], MemorySlot{});
  // A preset may be shorter than the eight digits of the default; it is neither padded nor
  // completed.
  EXPECT_EQ(s.OrderPreset[0], "11");
  EXPECT_EQ(s.OrderPreset[9], "8765");
  EXPECT_EQ(s.OrderPreset[5], "12345678");
}

// ---- Writing ----------------------------------------------------------------

TEST(WriteIniFile, SectionsAndKeysInTheirOrder) {
  AppState s;
  Placement p;
  const std::string text = DataFileText(s, &p);
  // rfind with a start of 0 can match only at index 0, which makes this a test that the text
  // begins with the warning. The warning lines have an empty key: they start with '='.
  EXPECT_EQ(text.rfind("[Warning]\r\n=***  this is a datafile of Tonalix ***=\r\n"
                       "=***          never edit it         ***=\r\n\r\n[General]\r\n",
                       0),
            0u);
  const char* order[] = {"[Warning]", "[General]", "[Positions]", "[Application]",
                         "[Window States]", "[Memory]", "[Memory Play Presets]"};
  std::size_t last = 0;
  for (const char* h : order) {
    std::size_t at = text.find(h);
    // This has to stop the test, since `at` becomes the lower bound for the next header and npos
    // would make the following comparisons meaningless.
    ASSERT_NE(at, std::string::npos) << h;
    EXPECT_GE(at, last) << h;
    last = at;
  }
  // An empty database writes no section of it.
  EXPECT_EQ(text.find("Chords"), std::string::npos);
  // The plural matters in these two searches. The General section holds `Selected Chord`,
  // `Selected Scale` and `Hide Chromatic Scale`, none of which contains the plural form.
  EXPECT_EQ(text.find("Scales"), std::string::npos);

  EXPECT_EQ(keysOf(text, "General"),
            (std::vector<std::string>{"MidiInstrument", "MidiOctave", "Midi In Mode", "Show Hints",
                                      "LED Color (On)", "LED Color (Off)", "Flashing LEDs",
                                      "Flashing Interval", "Selected Scale", "Selected Chord",
                                      "Selected Key", "Selected Inversion", "Key Mode",
                                      "Circle Mode", "Language", "Welcome Message",
                                      "Hide Chromatic Scale", "Background From", "Background To"}));
  const std::vector<std::string> positions = keysOf(text, "Positions");
  // Ten windows with an X and a Y each. The Y of window i sits at index 2 * i + 1, so index 9
  // belongs to the fifth window and 19 to the last. The size is asserted first because the lines
  // below index into the list.
  ASSERT_EQ(positions.size(), 20u);
  EXPECT_EQ(positions[0], "Edit    X");
  EXPECT_EQ(positions[1], "Edit    Y");
  EXPECT_EQ(positions[2], "Options X");
  EXPECT_EQ(positions[9], "Memsave Y");
  EXPECT_EQ(positions[19], "M_AtFnd Y");
  EXPECT_EQ(keysOf(text, "Application"),
            (std::vector<std::string>{"Left", "Top", "Width", "Height", "WindowState"}));
  EXPECT_EQ(keysOf(text, "Window States"),
            (std::vector<std::string>{"M_GrTon", "M_Keybd", "M_Liste", "M_Memry", "M_AtFnd"}));
  const std::vector<std::string> memory = keysOf(text, "Memory");
  // Eight slots with six keys each. Slot 3 starts at 2 * 6 = 12 and ends before 18, the range
  // compared next.
  ASSERT_EQ(memory.size(), 48u);
  EXPECT_EQ(std::vector<std::string>(memory.begin() + 12, memory.begin() + 18),
            (std::vector<std::string>{"Mode3", "Orig3", "Root3", "CS  3", "Inv 3", "Keys3"}));
  const std::vector<std::string> presets = keysOf(text, "Memory Play Presets");
  ASSERT_EQ(presets.size(), 10u);
  EXPECT_EQ(presets.front(), "Nr0");
  EXPECT_EQ(presets.back(), "Nr9");

  // A default state has WelcomeMessage set, yet 0 is written. The line breaks around the searched
  // text make sure that a complete line matches and not the tail of a longer key or value.
  EXPECT_NE(text.find("\r\nWelcome Message=0\r\n"), std::string::npos);
  // The inversion seen when reading applies here too: a CircleMode of 0 is written as 1.
  EXPECT_NE(text.find("\r\nCircle Mode=1\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nLanguage=English\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nKeys1=100010010000000000000000000000000000\r\n"), std::string::npos);
}

TEST(WriteIniFile, ValuesOutsideTheirSetAreNotWritten) {
  AppState s;
  // The known input modes are 0 to 2. For 3 the key is left out altogether, so a later read finds
  // nothing to convert.
  s.MidiInMode = 3;
  s.Memory[4].Mode = 2;
  s.Language = LanguageGerman;
  s.CircleMode = 1;
  TIniFileExt ini("unused", false);
  WriteIniFile(ini, s, nullptr);
  EXPECT_FALSE(ini.KeyExists("General", "Midi In Mode"));
  EXPECT_FALSE(ini.KeyExists("Memory", "Mode5"));
  // The neighbouring slot still has its key, which shows that one bad mode drops a single key and
  // not the whole section.
  EXPECT_TRUE(ini.KeyExists("Memory", "Mode4"));
  EXPECT_FALSE(ini.SectionExists("Application"));  // no placement given
  EXPECT_EQ(ini.ReadString("General", "Language", ""), "German");
  // CircleMode 1 is stored as 0, the other half of the inversion.
  EXPECT_EQ(ini.ReadString("General", "Circle Mode", ""), "0");
}

// Gives the stored fields values that mostly differ from the defaults, writes them to text, parses
// that text and compares the result with what went in. A key that is written but not read, or the
// reverse, shows up as a field left at its default.
TEST(DataFile, FullFileReadsBackFieldByField) {
  AppState s;
  s.KeyMode = ScaleMode;
  s.SelectedKey = 12;
  s.SelectedChord = 80;
  // Lies outside the range that BringIntoRange accepts and must still come back unchanged: writing
  // and reading do not correct indices.
  s.SelectedScale = -3;
  s.SelectedInversion = AutomaticInversion;
  s.CircleMode = 1;
  s.LedColorOn = 0x00123456;
  s.LedColorOff = 0x00FFFFFF;
  s.FlashingLeds = true;
  s.BlinkInterval = 9950;
  s.ShowHints = false;
  s.HideChromaticScale = true;
  s.Language = LanguageGerman;
  s.BackgroundFrom = 0x00ABCDEF;
  s.BackgroundTo = 0x00010203;
  s.MidiInstrument = 128;
  s.MidiOctave = 5;
  s.MidiInMode = 2;
  s.RootWindowVisible = false;
  s.ListWindowVisible = false;
  s.AutoFindWindowVisible = false;
  for (int i = 0; i < WindowPositionCount; ++i) {
    // Each window gets its own pair, and X is negative throughout. With ten windows the extremes
    // are -901 and 27000, which fit into 16 bits, so the casts lose nothing.
    s.WindowPositions[static_cast<std::size_t>(i)] = {static_cast<std::int16_t>(-i * 100 - 1),
                                                      static_cast<std::int16_t>(i * 3000)};
  }
  for (std::size_t n = 0; n < s.Memory.size(); ++n) {
    MemorySlot& m = s.Memory[n];
    m.Orig = n % 2 == 0;
    m.Mode = n % 3 == 0 ? ScaleMode : ChordMode;
    m.Root = static_cast<std::uint8_t>(n + 5);
    m.CS = static_cast<std::uint8_t>(n * 10 + 1);
    // Runs from -1 to 6 over the eight slots. The last value is beyond the highest inversion
    // BringIntoRange keeps and must survive the file as it is.
    m.Inv = static_cast<std::int8_t>(static_cast<int>(n) - 1);
    // The lengths run from 37 characters upwards and differ per slot, so a fixed key length in the
    // reader or writer would be noticed.
    m.Keys = std::string(36 + n, '0') + "1";
  }
  // Replaces the string built for the last slot with a much longer one, to show that 255
  // characters pass through uncut.
  s.Memory[7].Keys = std::string(255, '1');
  // Preset i holds i eights, so preset 0 is empty. An empty preset must come back empty and not as
  // the default order.
  for (std::size_t i = 0; i < s.OrderPreset.size(); ++i) s.OrderPreset[i] = std::string(i, '8');
  Table* tables[] = {&s.Db.EnglishChords, &s.Db.GermanChords, &s.Db.EnglishScales, &s.Db.GermanScales};
  int t = 0;
  for (Table* table : tables) {
    table->Count = TableCapacity;
    for (int i = 0; i < TableCapacity; ++i) {
      DatabaseEntry& e = table->Entries[static_cast<std::size_t>(i)];
      // Umlauts, the euro sign and the other bytes of 0x80..0x9F.
      e.Name = "T" + std::to_string(t) + " Dur\xE4\xF6\xFC\xDF \x80\x8A\x9F #" + std::to_string(i);
      std::string keys(24, '0');
      // The table number shifts the single 1, so equal rows of different tables have different
      // keys: row 23 sets digit 23 in table 0 and digit 0 in table 1. Together with the number in
      // the name this exposes tables that were swapped.
      keys[static_cast<std::size_t>((i + t) % 24)] = '1';
      e.Keys = keys;
    }
    ++t;
  }
  s.Db.GermanScales.Count = 3;  // the slots behind the count are not stored
  Placement p;
  p.left = -20;
  p.top = 15;
  p.width = 1000;
  p.height = 700;
  p.state = WindowPlacement::Minimized;

  const TIniFileExt ini = parsed(DataFileText(s, &p));
  AppState back;
  // The chord and scale tables have read functions of their own, and so does the window placement.
  // All four reads work on the same parsed file.
  ReadIniFile(ini, back);
  ReadChordsFromInifile(ini, back);
  ReadScalesFromInifile(ini, back);
  Placement q;
  ReadWindowPlacement(ini, "Application", q);

  AppState want = s;
  // Starts again from an empty table, because `back` never receives the entries behind the count;
  // it keeps its defaults there. Only the three stored entries are copied over from `s`.
  want.Db.GermanScales = Table{};
  want.Db.GermanScales.Count = 3;
  for (int i = 0; i < 3; ++i) want.Db.GermanScales.Entries[i] = s.Db.GermanScales.Entries[i];
  expectSameStored(back, want);
  EXPECT_FALSE(back.WelcomeMessage);  // written as "0" for the next start
  EXPECT_EQ(q.left, -20);
  EXPECT_EQ(q.top, 15);
  EXPECT_EQ(q.width, 1000);
  EXPECT_EQ(q.height, 700);
  EXPECT_EQ(q.state, WindowPlacement::Minimized);
}

// ---- Placement --------------------------------------------------------------

TEST(WindowPlacementRead, MaximizedComesBackNormalAndSmaller) {
  struct Case {
    const char* stored;
    int left, top, width, height, state;
  };
  // A maximized window loses 30 in width and 20 in height: 1024 x 768 becomes 994 x 748. The
  // result is at least 1, so 20 x 10 gives 1 x 1. Positions are held within -32767 to 32767 and
  // sizes at 32767, before the reduction: 32767 - 30 = 32737. A size of zero or less counts as
  // missing and leaves the window's own, as does text that is no number. `0x80000000` reads as a
  // negative number and ends at -32767. An unknown state gives Normal.
  const Case cases[] = {
      {"Left=0\nTop=0\nWidth=1024\nHeight=768\nWindowState=2\n", 0, 0, 994, 748, WindowPlacement::Normal},
      {"Left=5\nTop=6\nWidth=640\nHeight=480\nWindowState=0\n", 5, 6, 640, 480, WindowPlacement::Normal},
      {"WindowState=1\n", 1, 2, 300, 200, WindowPlacement::Minimized},
      {"", 1, 2, 300, 200, WindowPlacement::Normal},  // the window's own values
      {"Width=0\nHeight=-5\nWindowState=7\n", 1, 2, 300, 200, WindowPlacement::Normal},
      {"Width=x\nWindowState=yes\n", 1, 2, 300, 200, WindowPlacement::Normal},
      {"Width=20\nHeight=10\nWindowState=2\n", 1, 2, 1, 1, WindowPlacement::Normal},
      // Extremes of a hand-edited file are held where left + width cannot
      // overflow in the window system's rectangle arithmetic.
      {"Left=2147483647\nTop=2147483647\nWidth=2147483647\nHeight=2147483647\n", 32767, 32767, 32767, 32767,
       WindowPlacement::Normal},
      {"Left=-2147483648\nTop=-2147483647\nWidth=-2147483648\nHeight=32768\n", -32767, -32767, 300, 32767,
       WindowPlacement::Normal},
      {"Left=0x7FFFFFFF\nTop=0x80000000\nWidth=2147483647\nHeight=2147483647\nWindowState=2\n", 32767, -32767,
       32737, 32747, WindowPlacement::Normal},
      {"Left=32767\nTop=-32767\nWidth=32767\nHeight=1\n", 32767, -32767, 32767, 1, WindowPlacement::Normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Placement w;
    // These values differ from the struct's defaults and from each other, so a field left alone by
    // the read can be told from one that was mixed up or reset.
    w.left = 1;
    w.top = 2;
    w.width = 300;
    w.height = 200;
    ReadWindowPlacement(parsed(std::string("[Application]\n") + c.stored), "Application", w);
    EXPECT_EQ(w.left, c.left);
    EXPECT_EQ(w.top, c.top);
    EXPECT_EQ(w.width, c.width);
    EXPECT_EQ(w.height, c.height);
    EXPECT_EQ(w.state, c.state);
  }
}

TEST(WindowPlacementWrite, WritesTheFiveValues) {
  Placement w;
  w.left = -3;
  w.top = 4;
  w.width = 5;
  w.height = 6;
  w.state = WindowPlacement::Maximized;
  TIniFileExt ini("unused", false);
  WriteWindowPlacement(ini, "Application", w);
  // Compares the complete text, which fixes the order of the keys as well as their values. Nothing
  // is shrunk on writing; the reduction of a maximized window happens when it is read.
  EXPECT_EQ(ini.Text(), "[Application]\r\nLeft=-3\r\nTop=4\r\nWidth=5\r\nHeight=6\r\nWindowState=2\r\n");
  // No known state. It is stored as 0, replacing the 2 from the first write. The fallback of -1 in
  // the read below separates a stored 0 from a missing key.
  w.state = 9;
  WriteWindowPlacement(ini, "Application", w);
  EXPECT_EQ(ini.ReadInteger("Application", "WindowState", -1), 0);
}

// ---- Bringing values into range ---------------------------------------------

TEST(BringIntoRange, EachRule) {
  struct Case {
    const char* what;
    std::function<void(AppState&)> set;
    std::function<void(const AppState&)> check;
  };
  // Accepted are keys 1 to 12, inversions -1 to 5, chord and scale indices 1 to 80, instruments 1
  // to 128, octaves 1 to 5 and blink intervals from 1. A value outside is replaced by a fixed one
  // and not moved to the nearest limit: key 13 becomes 1 and octave 6 becomes 3. Indices are held
  // against the fixed 80, not the number of loaded entries, so 80 stays even with empty tables. A
  // memory slot follows the same limits field by field, while its `Orig` and `Keys` stay
  // untouched, as do the presets.
  const Case cases[] = {
      {"key 0", [](AppState& s) { s.SelectedKey = 0; }, [](const AppState& s) { EXPECT_EQ(s.SelectedKey, 1); }},
      {"key 13", [](AppState& s) { s.SelectedKey = 13; }, [](const AppState& s) { EXPECT_EQ(s.SelectedKey, 1); }},
      {"key 12", [](AppState& s) { s.SelectedKey = 12; }, [](const AppState& s) { EXPECT_EQ(s.SelectedKey, 12); }},
      {"inversion -1", [](AppState& s) { s.SelectedInversion = -1; },
       [](const AppState& s) { EXPECT_EQ(s.SelectedInversion, -1); }},
      {"inversion 5", [](AppState& s) { s.SelectedInversion = 5; },
       [](const AppState& s) { EXPECT_EQ(s.SelectedInversion, 5); }},
      {"inversion 6", [](AppState& s) { s.SelectedInversion = 6; },
       [](const AppState& s) { EXPECT_EQ(s.SelectedInversion, 0); }},
      {"inversion -2", [](AppState& s) { s.SelectedInversion = -2; },
       [](const AppState& s) { EXPECT_EQ(s.SelectedInversion, 0); }},
      {"modes", [](AppState& s) { s.KeyMode = 2; s.CircleMode = 9; },
       [](const AppState& s) { EXPECT_EQ(s.KeyMode, ChordMode); EXPECT_EQ(s.CircleMode, 0); }},
      {"scale mode kept", [](AppState& s) { s.KeyMode = ScaleMode; s.CircleMode = 1; },
       [](const AppState& s) { EXPECT_EQ(s.KeyMode, ScaleMode); EXPECT_EQ(s.CircleMode, 1); }},
      {"indices", [](AppState& s) { s.SelectedChord = -56; s.SelectedScale = 81; },
       [](const AppState& s) { EXPECT_EQ(s.SelectedChord, 1); EXPECT_EQ(s.SelectedScale, 1); }},
      {"index behind the count kept", [](AppState& s) { s.SelectedChord = 80; s.SelectedScale = 40; },
       [](const AppState& s) { EXPECT_EQ(s.SelectedChord, 80); EXPECT_EQ(s.SelectedScale, 40); }},
      {"instrument", [](AppState& s) { s.MidiInstrument = 0; },
       [](const AppState& s) { EXPECT_EQ(s.MidiInstrument, 1); }},
      {"instrument 129", [](AppState& s) { s.MidiInstrument = 129; },
       [](const AppState& s) { EXPECT_EQ(s.MidiInstrument, 1); }},
      {"instrument 128", [](AppState& s) { s.MidiInstrument = 128; },
       [](const AppState& s) { EXPECT_EQ(s.MidiInstrument, 128); }},
      {"octave", [](AppState& s) { s.MidiOctave = 6; }, [](const AppState& s) { EXPECT_EQ(s.MidiOctave, 3); }},
      {"octave 0", [](AppState& s) { s.MidiOctave = 0; }, [](const AppState& s) { EXPECT_EQ(s.MidiOctave, 3); }},
      {"octave 5", [](AppState& s) { s.MidiOctave = 5; }, [](const AppState& s) { EXPECT_EQ(s.MidiOctave, 5); }},
      {"input mode", [](AppState& s) { s.MidiInMode = 3; }, [](const AppState& s) { EXPECT_EQ(s.MidiInMode, 0); }},
      {"blink 0", [](AppState& s) { s.BlinkInterval = 0; },
       [](const AppState& s) { EXPECT_EQ(s.BlinkInterval, 50); }},
      {"blink 65535 kept", [](AppState& s) { s.BlinkInterval = 65535; },
       [](const AppState& s) { EXPECT_EQ(s.BlinkInterval, 65535); }},
      {"slot", [](AppState& s) { s.Memory[6] = MemorySlot{false, 7, 0, 0, 9, "x"}; },
       [](const AppState& s) { EXPECT_EQ(s.Memory[6], (MemorySlot{false, ChordMode, 1, 1, 0, "x"})); }},
      {"slot in range kept", [](AppState& s) { s.Memory[0] = MemorySlot{true, ScaleMode, 12, 80, -1, ""}; },
       [](const AppState& s) { EXPECT_EQ(s.Memory[0], (MemorySlot{true, ScaleMode, 12, 80, -1, ""})); }},
      {"slot 13 81 -2", [](AppState& s) { s.Memory[1] = MemorySlot{true, ChordMode, 13, 81, -2, "1"}; },
       [](const AppState& s) { EXPECT_EQ(s.Memory[1], (MemorySlot{true, ChordMode, 1, 1, 0, "1"})); }},
      {"presets kept", [](AppState& s) { s.OrderPreset[2] = "9a0"; },
       [](const AppState& s) { EXPECT_EQ(s.OrderPreset[2], "9a0"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppState s;
    c.set(s);
    BringIntoRange(s);
    c.check(s);
  }
  // The defaults are in range and stay as they are.
  AppState d;
  BringIntoRange(d);
  // If a default is ever changed to a value outside its range, this comparison fails.
  expectSameStored(d, AppState{});
}

}  // namespace
}  // namespace tonalix

namespace tonalix {
namespace {

// The program's MIDI ports in a section of their own: written after every
// older section, read back as written, and what a hand-edited file holds
// beyond their values read as the defaults.
TEST(MidiPortsSection, WrittenAfterTheOlderSectionsAndReadBack) {
  AppState s;
  // Port names contain blanks and colons, and both must survive as part of the value.
  s.MidiInPort = "ALSA USB Keyboard:USB Keyboard MIDI 1";
  s.MidiOutPort = "JACK qsynth:midi_00";
  s.PlayThrough = 2;
  s.MidiOutChannel = 10;
  s.MidiThru = true;
  const std::string text = DataFileText(s, nullptr);
  EXPECT_GT(text.find("[MIDI Ports]"), text.find("[Memory Play Presets]"));
  // This also proves that the section exists, since keysOf returns an empty list for a header it
  // cannot find.
  EXPECT_EQ(keysOf(text, "MIDI Ports"),
            (std::vector<std::string>{"Input Port", "Output Port", "Play Through", "Channel", "MIDI Thru"}));
  AppState read;
  ReadIniFile(parsed(text), read);
  EXPECT_EQ(read.MidiInPort, s.MidiInPort);
  EXPECT_EQ(read.MidiOutPort, s.MidiOutPort);
  EXPECT_EQ(read.PlayThrough, 2);
  EXPECT_EQ(read.MidiOutChannel, 10);
  EXPECT_TRUE(read.MidiThru);
}

TEST(MidiPortsSection, AnOlderFileAndOddValuesGiveTheDefaults) {
  struct Case {
    const char* Lines;
    std::string In, Out;
    int Through, Channel;
  } cases[] = {
      {"", FirstKeyboardPort, NoMidiPort, 0, 1},
      {"Input Port=\r\nOutput Port=\r\nPlay Through=3\r\nChannel=0\r\n", FirstKeyboardPort, NoMidiPort, 0, 1},
      {"Output Port=<first keyboard>\r\nPlay Through=-1\r\nChannel=17\r\n", FirstKeyboardPort, NoMidiPort, 0, 1},
      {"Input Port=<none>\r\nPlay Through=1\r\nChannel=16\r\n", NoMidiPort, NoMidiPort, 1, 16},
  };
  for (const Case& c : cases) {
    // A new state for each row, so a port or channel from the row before cannot pass for a
    // default.
    AppState read;
    ReadIniFile(parsed(std::string("[MIDI Ports]\r\n") + c.Lines), read);
    EXPECT_EQ(read.MidiInPort, c.In) << c.Lines;
    EXPECT_EQ(read.MidiOutPort, c.Out) << c.Lines;
    EXPECT_EQ(read.PlayThrough, c.Through) << c.Lines;
    EXPECT_EQ(read.MidiOutChannel, c.Channel) << c.Lines;
  }
}

}  // namespace
}  // namespace tonalix
