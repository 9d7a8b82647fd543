// The options dialog's rules: loading and storing the settings, the interval
// limits, the list items of both languages and the built-in instrument list.

#include <gtest/gtest.h>

#include "model/Options.h"

namespace tonalix {
namespace {

// MidiInstrument and MidiOctave count from 1, while the dialog's list positions count from 0, so
// instrument 15 loads as position 14 and octave 2 as position 1.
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
  // The interval travels through the dialog as text and becomes a number again only when it is
  // stored.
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
  // The target is a default state, not Customised(), so the custom values expected below have to
  // come from v.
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
  // Compares the whole struct at once. Language is reset to 0 in the expected copy because s
  // stayed English while v was loaded from a German state.
  EXPECT_EQ(LoadOptions(s), [&] {
    OptionsValues w = v;
    w.Language = 0;
    return w;
  }());
}

TEST(Options, ListsWithNothingSelectedKeepTheStoredValues) {
  AppState s = Customised();
  OptionsValues v = LoadOptions(s);
  // Position -1 means that no item is selected; storing it as position + 1 would put 0 into the
  // state.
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
  // The last valid position, stored as 127 + 1 = 128.
  v.Instrument = 127;
  StoreOptions(s, v);
  EXPECT_EQ(s.MidiInstrument, 128);
}

TEST(Options, FlashingTimeIsClampedAndNonNumbersCountAsTheMinimum) {
  struct Case {
    const char* text;
    int interval;
  };
  // Results stay within 50 to 9999. The 23-digit texts exceed a 64-bit integer, so overflow must
  // still end at the limit matching the sign. Surrounding spaces and a leading plus are accepted.
  for (const Case& c : {Case{"500", 500}, Case{"50", 50}, Case{"9999", 9999}, Case{"0", 50}, Case{"49", 50},
                        Case{"-300", 50}, Case{"10000", 9999}, Case{"99999999999999999999999", 9999},
                        Case{"-99999999999999999999999", 50}, Case{"", 50}, Case{"  ", 50}, Case{"abc", 50},
                        Case{"12ms", 50}, Case{" 850 ", 850}, Case{"+100", 100}}) {
    // The quotes keep the empty and blank texts visible in a failure message.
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
  // The parentheses around V{...} keep the preprocessor from splitting the macro's arguments at
  // the commas inside the braces.
  EXPECT_EQ(OctaveItems(LanguageEnglish), (V{"Octave 1", "Octave 2", "Octave 3", "Octave 4", "Octave 5"}));
  EXPECT_EQ(OctaveItems(LanguageGerman), (V{"Oktave 1", "Oktave 2", "Oktave 3", "Oktave 4", "Oktave 5"}));
  EXPECT_EQ(MidiInModeItems(LanguageEnglish), (V{"Off", "Switch", "Toggle"}));
  EXPECT_EQ(MidiInModeItems(LanguageGerman), (V{"Aus", "Einschalter", "Umschalter"}));
  EXPECT_EQ(LanguageItems(LanguageEnglish), (V{"English", "German"}));
  EXPECT_EQ(LanguageItems(LanguageGerman), (V{"Englisch", "Deutsch"}));
  // Compares the characters; EXPECT_EQ on C strings would compare pointers.
  EXPECT_STREQ(InstrumentFileName(LanguageEnglish), "instr_e.dat");
  EXPECT_STREQ(InstrumentFileName(LanguageGerman), "instr_d.dat");
}

TEST(Options, BuiltInInstrumentListNamesTheGeneralMidiPrograms) {
  const auto& list = BuiltInInstruments();
  // ASSERT ends the test here on a wrong size, before the fixed indexes below could read past the
  // end.
  ASSERT_EQ(list.size(), 128u);
  EXPECT_EQ(list[0], "01 Acoustic Grand Piano");
  EXPECT_EQ(list[8], "09 Celesta");
  EXPECT_EQ(list[13], "14 Xylophon");
  EXPECT_EQ(list[14], "15 Tubular Bells");
  EXPECT_EQ(list[98], "99 Crystal");
  EXPECT_EQ(list[99], "100 Atmosphere");
  EXPECT_EQ(list[127], "128 Gunshot");
}

TEST(Options, KeepPositionAcrossARefill) {
  EXPECT_EQ(KeepPosition(14, 128), 14);
  EXPECT_EQ(KeepPosition(127, 128), 127);
  // Position 14 does not exist among 3 items, so the selection is dropped to -1, which
  // StoreOptions treats as keeping the stored value.
  EXPECT_EQ(KeepPosition(14, 3), -1);
  EXPECT_EQ(KeepPosition(-1, 128), -1);
}

}  // namespace
}  // namespace tonalix
