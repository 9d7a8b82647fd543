// The options dialog's rules: loading and storing the settings, the interval
// limits, the list items of both languages and the instrument lists.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "../common/FileKinds.h"
#include "../common/ScratchDir.h"
#include "model/Options.h"

namespace tonalix {
namespace {

AppState Customised() {
  AppState s;
  s.MidiInstrument = 15;
  s.MidiOctave = 2;
  s.FlashingLeds = true;
  s.ShowHints = false;
  s.LedColorOn = 0x0000FF;
  s.LedColorOff = 0x000080;
  s.MidiInMode = 2;
  s.BlinkInterval = 750;
  s.Language = LanguageGerman;
  s.BackgroundFrom = 0x123456;
  s.BackgroundTo = 0x654321;
  return s;
}

TEST(Options, LoadShowsEveryStoredValue) {
  const OptionsValues v = LoadOptions(Customised());
  EXPECT_EQ(v.Instrument, 14);
  EXPECT_EQ(v.Octave, 1);
  EXPECT_TRUE(v.FlashingLeds);
  EXPECT_FALSE(v.ShowHints);
  EXPECT_EQ(v.LedOn, 0x0000FFu);
  EXPECT_EQ(v.LedOff, 0x000080u);
  EXPECT_EQ(v.MidiInMode, 2);
  EXPECT_EQ(v.FlashingTime, "750");
  EXPECT_EQ(v.Language, 1);
  EXPECT_EQ(v.BackgroundFrom, 0x123456u);
  EXPECT_EQ(v.BackgroundTo, 0x654321u);

  AppState english;
  EXPECT_EQ(LoadOptions(english).Language, 0);
  english.MidiInMode = 7;  // hand-edited: selects nothing
  EXPECT_EQ(LoadOptions(english).MidiInMode, -1);
}

TEST(Options, StoreWritesEveryFieldAndLoadStoreRoundTrips) {
  AppState s;
  const OptionsValues v = LoadOptions(Customised());
  StoreOptions(s, v);
  EXPECT_EQ(s.MidiInstrument, 15);
  EXPECT_EQ(s.MidiOctave, 2);
  EXPECT_TRUE(s.FlashingLeds);
  EXPECT_FALSE(s.ShowHints);
  EXPECT_EQ(s.LedColorOn, 0x0000FFu);
  EXPECT_EQ(s.LedColorOff, 0x000080u);
  EXPECT_EQ(s.MidiInMode, 2);
  EXPECT_EQ(s.BlinkInterval, 750);
  EXPECT_EQ(s.BackgroundFrom, 0x123456u);
  EXPECT_EQ(s.BackgroundTo, 0x654321u);
  // The language took effect when it was chosen; OK does not write it.
  EXPECT_EQ(s.Language, LanguageEnglish);
  EXPECT_EQ(LoadOptions(s), [&] {
    OptionsValues w = v;
    w.Language = 0;
    return w;
  }());
}

TEST(Options, ListsWithNothingSelectedKeepTheStoredValues) {
  AppState s = Customised();
  OptionsValues v = LoadOptions(s);
  v.Instrument = -1;
  v.Octave = -1;
  v.MidiInMode = -1;
  StoreOptions(s, v);
  EXPECT_EQ(s.MidiInstrument, 15);
  EXPECT_EQ(s.MidiOctave, 2);
  EXPECT_EQ(s.MidiInMode, 2);
  v.Instrument = 200;  // beyond the list
  StoreOptions(s, v);
  EXPECT_EQ(s.MidiInstrument, 15);
  v.Instrument = 127;
  StoreOptions(s, v);
  EXPECT_EQ(s.MidiInstrument, 128);
}

TEST(Options, FlashingTimeIsClampedAndNonNumbersCountAsTheMinimum) {
  struct Case {
    const char* text;
    int interval;
  };
  for (const Case& c : {Case{"500", 500}, Case{"50", 50}, Case{"9999", 9999}, Case{"0", 50}, Case{"49", 50},
                        Case{"-300", 50}, Case{"10000", 9999}, Case{"99999999999999999999999", 9999},
                        Case{"-99999999999999999999999", 50}, Case{"", 50}, Case{"  ", 50}, Case{"abc", 50},
                        Case{"12ms", 50}, Case{" 850 ", 850}, Case{"+100", 100}}) {
    EXPECT_EQ(ParseFlashingTime(c.text), c.interval) << '"' << c.text << '"';
  }
  AppState s;
  OptionsValues v = LoadOptions(s);
  v.FlashingTime = "0";
  StoreOptions(s, v);
  EXPECT_EQ(s.BlinkInterval, 50);
}

TEST(Options, ListItemsOfBothLanguages) {
  using V = std::vector<std::string>;
  EXPECT_EQ(OctaveItems(LanguageEnglish), (V{"Octave 1", "Octave 2", "Octave 3", "Octave 4", "Octave 5"}));
  EXPECT_EQ(OctaveItems(LanguageGerman), (V{"Oktave 1", "Oktave 2", "Oktave 3", "Oktave 4", "Oktave 5"}));
  EXPECT_EQ(MidiInModeItems(LanguageEnglish), (V{"Off", "Switch", "Toggle"}));
  EXPECT_EQ(MidiInModeItems(LanguageGerman), (V{"Aus", "Einschalter", "Umschalter"}));
  EXPECT_EQ(LanguageItems(LanguageEnglish), (V{"English", "German"}));
  EXPECT_EQ(LanguageItems(LanguageGerman), (V{"Englisch", "Deutsch"}));
  EXPECT_STREQ(InstrumentFileName(LanguageEnglish), "instr_e.dat");
  EXPECT_STREQ(InstrumentFileName(LanguageGerman), "instr_d.dat");
}

TEST(Options, BuiltInInstrumentListMatchesTheShippedEnglishFile) {
  const auto& list = BuiltInInstruments();
  ASSERT_EQ(list.size(), 128u);
  EXPECT_EQ(list[0], "01 Acoustic Grand Piano");
  EXPECT_EQ(list[8], "09 Celesta");
  EXPECT_EQ(list[13], "14 Xylophon");
  EXPECT_EQ(list[14], "15 Tubular Bells");
  EXPECT_EQ(list[98], "99 Crystal");
  EXPECT_EQ(list[99], "100 Atmosphere");
  EXPECT_EQ(list[127], "128 Gunshot");
  const auto shipped = ReadInstrumentFile(std::string(TONALIX_SOURCE_DIR) + "/data/instr_e.dat");
  ASSERT_TRUE(shipped.has_value());
  EXPECT_EQ(*shipped, list);
  const auto german = ReadInstrumentFile(std::string(TONALIX_SOURCE_DIR) + "/data/instr_d.dat");
  ASSERT_TRUE(german.has_value());
  ASSERT_EQ(german->size(), 128u);
  EXPECT_EQ(german->at(14).substr(0, 3), "15 ");
  EXPECT_EQ(german->at(127).substr(0, 4), "128 ");
}

TEST(Options, InstrumentFileMissingEmptyOrShort) {
  ScratchDir dir;
  const std::string folder = dir.Path() + "/";
  // Missing: the built-in English list, in either language.
  EXPECT_FALSE(ReadInstrumentFile(dir.File("instr_d.dat")).has_value());
  EXPECT_EQ(InstrumentList(folder, LanguageGerman), BuiltInInstruments());

  {  // Empty (only blank lines): no list either.
    std::ofstream(dir.File("instr_d.dat"), std::ios::binary) << "\r\n  \r\n";
  }
  EXPECT_FALSE(ReadInstrumentFile(dir.File("instr_d.dat")).has_value());
  EXPECT_EQ(InstrumentList(folder, LanguageGerman).size(), 128u);

  {  // Short, with CR LF and LF line ends and bytes beyond ASCII kept as they are.
    std::ofstream(dir.File("instr_d.dat"), std::ios::binary) << "01 Fl\xfcgel\r\n02 Zwei\n03 Drei";
  }
  const auto lines = InstrumentList(folder, LanguageGerman);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "01 Fl\xfcgel");
  EXPECT_EQ(lines[1], "02 Zwei");
  EXPECT_EQ(lines[2], "03 Drei");

  {  // Longer than 128 lines: the first 128.
    std::ofstream out(dir.File("instr_e.dat"), std::ios::binary);
    for (int k = 1; k <= 140; ++k) out << k << " x" << std::string(300, 'y') << "\r\n";
  }
  const auto longList = InstrumentList(folder, LanguageEnglish);
  ASSERT_EQ(longList.size(), 128u);
  EXPECT_EQ(longList[127].substr(0, 4), "128 ");
  EXPECT_EQ(longList[0].size(), 255u);

  // A folder where the file should be cannot be read as a list.
  std::filesystem::remove(dir.File("instr_e.dat"));
  std::filesystem::create_directory(dir.File("instr_e.dat"));
  EXPECT_EQ(InstrumentList(folder, LanguageEnglish), BuiltInInstruments());
}

// Whatever kind of file holds the list's name, the dialog's list is there at
// once: the file's lines when it is a good one, else the built-in list.
TEST(Options, InstrumentFileOfEveryKind) {
  const std::string good = "01 Fl\xfcgel\r\n02 Zwei\r\n";
  for (const test::FileKind& kind : test::FileKinds(good, MaxInstrumentFileSize)) {
    SCOPED_TRACE(kind.what);
    ScratchDir dir;
    ASSERT_TRUE(kind.make(dir.File("instr_e.dat")));
    const bool isGood = std::string(kind.what) == "good";
    EXPECT_EQ(ReadInstrumentFile(dir.File("instr_e.dat")).has_value(), isGood);
    const auto list = InstrumentList(dir.Path() + "/", LanguageEnglish);
    if (isGood) {
      EXPECT_EQ(list, (std::vector<std::string>{"01 Fl\xfcgel", "02 Zwei"}));
    } else {
      EXPECT_EQ(list, BuiltInInstruments());
    }
  }
}

TEST(Options, KeepPositionAcrossARefill) {
  EXPECT_EQ(KeepPosition(14, 128), 14);
  EXPECT_EQ(KeepPosition(127, 128), 127);
  EXPECT_EQ(KeepPosition(14, 3), -1);
  EXPECT_EQ(KeepPosition(-1, 128), -1);
}

}  // namespace
}  // namespace tonalix
