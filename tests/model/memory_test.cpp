// Memory slots: Put, Get and the two slot descriptions in both languages.

#include <gtest/gtest.h>

#include "../common/CaseNames.h"

#include <string>
#include <vector>

#include "ModelFixtures.h"
#include "model/Keys.h"
#include "model/Memory.h"

namespace tonalix {
namespace {

using test::litAt;
using test::makeTable;

// Two chords and two scales in each language; the German chord table has an
// entry fewer, so chord 3 exists in English only.
AppState MakeState(std::uint8_t language = LanguageEnglish) {
  // Entry numbers in slots and selections count from 1: with these tables chord 2 is Minor or
  // Moll, and scale 1 is Major scale or Dur-Tonleiter.
  AppState s;
  s.Db.EnglishChords = makeTable({{"Major", test::MajorKeys}, {"Minor", test::MinorKeys}, {"Seventh", test::SeventhKeys}});
  s.Db.GermanChords = makeTable({{"Dur", test::MajorKeys}, {"Moll", test::MinorKeys}});
  s.Db.EnglishScales = makeTable({{"Major scale", test::MajorScaleKeys}, {"Chromatic", test::ChromaticKeys}});
  s.Db.GermanScales = makeTable({{"Dur-Tonleiter", test::MajorScaleKeys}, {"Chromatische Skale", test::ChromaticKeys}});
  // Comes after the four tables are filled, since it puts the pair of the given language into use.
  // A test calls it again on the same state to switch the language later.
  ActivateLanguageTables(s, language);
  return s;
}

// Arguments go in the order of the MemorySlot fields, so a new field there has to be added here
// too. Root 1 is C and 12 is B, cs is the entry number in the chord or scale table that mode
// picks, and inv -1 stands for the automatic inversion. Cases that leave keys out are those whose
// result does not depend on the stored key text.
MemorySlot Slot(bool orig, std::uint8_t mode, std::uint8_t root, std::uint8_t cs, std::int8_t inv,
                KeyPattern keys = DefaultMemoryKeys) {
  return MemorySlot{orig, mode, root, cs, inv, std::move(keys)};
}

// --- the two descriptions ---------------------------------------------------

struct DescriptionCase {
  // Serves twice: NamedBy takes the name of the generated test from it, and a failed check prints
  // it.
  const char* what;
  MemorySlot slot;
  std::uint8_t language;
  // The umlaut is written as the single byte \xE4. Such an escape runs on for as long as hex
  // digits follow; in the cases below it ends at the letter h, but before a letter from a to f the
  // literal would have to be split.
  std::string hint;  // SlotGetHint, Windows-1252
  std::string line;  // MemInhalt of slot 3
};

class DescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(DescriptionTest, ReadsAsTheSlotAndLanguageSay) {
  const DescriptionCase& c = GetParam();
  AppState s = MakeState(c.language);
  // Slot numbers count from 1 and the array from 0, so slot 3 is Memory[2].
  s.Memory[2] = c.slot;
  EXPECT_EQ(SlotGetHint(s, 3), c.hint) << c.what;
  EXPECT_EQ(MemInhalt(s, 3), c.line) << c.what;
}

// The suffix depends on the mode: a scale gets none, a chord gets its inversion or the automatic
// wording for -1. An inversion outside the range, such as 9 or -7, reads as 0, and a root outside
// 1 to 12 reads as C. An entry number the active table lacks gives the hand-lit wording even
// though Orig is true: chord 3 is Seventh in English, but the German table ends at 2.
INSTANTIATE_TEST_SUITE_P(
    Slots, DescriptionTest,
    ::testing::Values(
        DescriptionCase{"chord with an inversion", Slot(true, ChordMode, 3, 2, 1), LanguageEnglish,
                        "Get D Minor, inversion: 1", "3: D Minor, inversion: 1"},
        DescriptionCase{"automatic inversion", Slot(true, ChordMode, 1, 1, -1), LanguageEnglish,
                        "Get C Major, automatic inversion", "3: C Major, automatic inversion"},
        DescriptionCase{"automatic inversion in German", Slot(true, ChordMode, 1, 1, -1), LanguageGerman,
                        "Laden von C Dur, automatische Umkehrung", "3: C Dur, automatische Umkehrung"},
        DescriptionCase{"German inversion, B is H", Slot(true, ChordMode, 12, 2, 2), LanguageGerman,
                        "Laden von H Moll, Umkehrung: 2", "3: H Moll, Umkehrung: 2"},
        DescriptionCase{"the same slot in English", Slot(true, ChordMode, 12, 2, 2), LanguageEnglish,
                        "Get B Minor, inversion: 2", "3: B Minor, inversion: 2"},
        DescriptionCase{"scale: no suffix whatever Inv holds", Slot(true, ScaleMode, 10, 1, 4), LanguageEnglish,
                        "Get A Major scale", "3: A Major scale"},
        DescriptionCase{"scale with automatic Inv", Slot(true, ScaleMode, 10, 2, -1), LanguageGerman,
                        "Laden von A Chromatische Skale", "3: A Chromatische Skale"},
        DescriptionCase{"any mode other than 0 is a chord", Slot(true, 7, 1, 1, 0), LanguageEnglish,
                        "Get C Major, inversion: 0", "3: C Major, inversion: 0"},
        DescriptionCase{"hand-lit keys", Slot(false, ChordMode, 1, 1, 0), LanguageEnglish,
                        "Get user keys - no selected chord / scale",
                        "3: User defined keys - no selected chord / scale"},
        DescriptionCase{"hand-lit keys in German", Slot(false, ScaleMode, 1, 1, 0), LanguageGerman,
                        "Benutzerdefinierte Tasten - kein ausgew\xE4hlter Akkord / -Skale",
                        "3: Benutzerdefinierte Tastenkombination - kein Originalakkord/-Skale"},
        // Out of the tables' reach: a deleted entry or a hand-edited data file.
        DescriptionCase{"entry missing in this language", Slot(true, ChordMode, 1, 3, 0), LanguageGerman,
                        "Benutzerdefinierte Tasten - kein ausgew\xE4hlter Akkord / -Skale",
                        "3: Benutzerdefinierte Tastenkombination - kein Originalakkord/-Skale"},
        DescriptionCase{"entry number 0", Slot(true, ScaleMode, 1, 0, 0), LanguageEnglish,
                        "Get user keys - no selected chord / scale",
                        "3: User defined keys - no selected chord / scale"},
        DescriptionCase{"entry number past the 80 slots", Slot(true, ChordMode, 1, 200, 0), LanguageEnglish,
                        "Get user keys - no selected chord / scale",
                        "3: User defined keys - no selected chord / scale"},
        DescriptionCase{"root 0 reads as C, inversion 9 as 0", Slot(true, ChordMode, 0, 1, 9), LanguageEnglish,
                        "Get C Major, inversion: 0", "3: C Major, inversion: 0"},
        DescriptionCase{"root 200 reads as C, inversion -7 as 0", Slot(true, ChordMode, 200, 1, -7),
                        LanguageEnglish, "Get C Major, inversion: 0", "3: C Major, inversion: 0"}),
    ::tonalix::test::NamedBy(&DescriptionCase::what));

TEST(MemoryDescription, FollowsTheLanguageSwitchInEverySlot) {
  AppState s = MakeState(LanguageEnglish);
  for (int n = 1; n <= 8; ++n) s.Memory[static_cast<std::size_t>(n - 1)] = Slot(true, ChordMode, 12, 1, 0);
  EXPECT_EQ(SlotGetHint(s, 8), "Get B Major, inversion: 0");
  // The slots are not stored again after the switch. They hold numbers and no names, so the same
  // root 12 and entry 1 now read as H Dur instead of B Major.
  ActivateLanguageTables(s, LanguageGerman);
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(SlotGetHint(s, n), "Laden von H Dur, Umkehrung: 0") << n;
  EXPECT_EQ(MemInhalt(s, 8), "8: H Dur, Umkehrung: 0");
}

// --- Put and Get ------------------------------------------------------------

TEST(MemoryPut, StoresTheSelectionAndTheWholeKeyText) {
  AppState s = MakeState();
  // Chord and scale get different numbers, so the check on CS shows which of them was stored. In
  // scale mode it is SelectedScale, 1; after the change to chord mode below it is SelectedChord,
  // 2.
  s.KeyMode = ScaleMode;
  s.SelectedKey = 5;
  s.SelectedChord = 2;
  s.SelectedScale = 1;
  s.SelectedInversion = 3;
  PressedKeysBerechnen(s);
  // Copied before the Put, so the comparison covers the full text of the pattern and not just the
  // 36 keys of the keyboard.
  const KeyPattern keys = s.PressedKeys;  // 63 characters
  StoreInSlot(s, 8);
  // Orig is true because the keys came from the selection and were not changed by hand.
  EXPECT_EQ(s.Memory[7], Slot(true, ScaleMode, 5, 1, 3, keys));
  s.KeyMode = ChordMode;
  StoreInSlot(s, 1);
  EXPECT_EQ(s.Memory[0].CS, 2);
  // Outside 1..8 nothing is stored.
  const auto before = s.Memory;
  // These two numbers lie directly beside the valid range. Comparing the whole array also catches
  // a write that lands in a neighbouring slot.
  StoreInSlot(s, 0);
  StoreInSlot(s, 9);
  EXPECT_EQ(s.Memory, before);
}

// The first fields set up the state and the slot, the rest are the expected state and outcome. The
// initializers are positional and several neighbours share a type, so swapped values would still
// compile.
struct GetCase {
  const char* what;
  MemorySlot slot;
  std::uint8_t keyMode;  // before the Get
  std::int8_t chord, scale;
  // Afterwards:
  std::uint8_t keyMode2;
  std::uint8_t root;
  std::int8_t chord2, scale2, inversion;
  bool modeChanged, recompute;
  std::vector<int> lit;  // the keys after the refresh the outcome asks for
  bool fromSelection;
  // Counts from 0, unlike the entry numbers: it is the selected chord or scale of the restored
  // mode minus 1, so chord 3 is row 2.
  int listRow;
};

class GetTest : public ::testing::TestWithParam<GetCase> {};

TEST_P(GetTest, RestoresTheSlot) {
  const GetCase& c = GetParam();
  AppState s = MakeState();
  s.KeyMode = c.keyMode;
  // Root 7 occurs in none of the slots, so a root that was not restored shows up in each case.
  s.SelectedKey = 7;
  s.SelectedChord = c.chord;
  s.SelectedScale = c.scale;
  s.SelectedInversion = 0;
  PressedKeysBerechnen(s);
  s.Memory[4] = c.slot;

  const GetOutcome out = RecallSlot(s, 5);
  ASSERT_TRUE(out.Done);
  // RecallSlot restores the selection but leaves computing the keys to its caller when it sets
  // Recompute. Without this step the keys of root 7 would still be lit. When Recompute is false,
  // the stored keys are already in PressedKeys and computing would overwrite them.
  if (out.Recompute) PressedKeysBerechnen(s);
  EXPECT_EQ(s.KeyMode, c.keyMode2) << c.what;
  EXPECT_EQ(s.SelectedKey, c.root) << c.what;
  EXPECT_EQ(s.SelectedChord, c.chord2) << c.what;
  EXPECT_EQ(s.SelectedScale, c.scale2) << c.what;
  EXPECT_EQ(s.SelectedInversion, c.inversion) << c.what;
  EXPECT_EQ(out.ModeChanged, c.modeChanged) << c.what;
  EXPECT_EQ(out.Recompute, c.recompute) << c.what;
  EXPECT_EQ(test::litPositions(s.PressedKeys), c.lit) << c.what;
  EXPECT_EQ(s.PatternFromSelection, c.fromSelection) << c.what;
  EXPECT_EQ(out.ListRow, c.listRow) << c.what;
  EXPECT_EQ(s.Memory[4], c.slot) << "a Get leaves the slot alone";
}

const KeyPattern Cluster = litAt({2, 3, 4, 9});

// In the first case the stored text "stale" is ignored: D minor is keys 3, 6 and 10, and inversion
// 1 moves the D up an octave to 15, giving 6, 10, 15. With entry 40, which the table lacks, root
// and mode still come from the slot, but the chord number stays 2 and the stored keys are lit, so
// nothing is recomputed. Root 13 becomes 1 and inversion 100 becomes 0, which gives C major on 1,
// 5 and 8.
INSTANTIATE_TEST_SUITE_P(
    Slots, GetTest,
    ::testing::Values(
        GetCase{"chord slot while the list shows scales: chords, entry CS, keys recomputed",
                Slot(true, ChordMode, 3, 2, 1, "stale"), ScaleMode, 1, 2,
                ChordMode, 3, 2, 2, 1, true, true, {6, 10, 15}, true, 1},
        GetCase{"scale slot in chord mode keeps the chord number",
                Slot(true, ScaleMode, 1, 1, -1), ChordMode, 2, 2,
                ScaleMode, 1, 2, 1, -1, true, true, {1, 3, 5, 6, 8, 10, 12}, true, 0},
        GetCase{"hand-lit slot: its keys exactly, its selection of the moment",
                Slot(false, ChordMode, 10, 3, 2, Cluster), ChordMode, 1, 1,
                ChordMode, 10, 3, 1, 2, false, false, {2, 3, 4, 9}, false, 2},
        GetCase{"hand-lit keys of any length come back as stored",
                Slot(false, ScaleMode, 1, 2, 0, "1"), ScaleMode, 1, 1,
                ScaleMode, 1, 1, 2, 0, false, false, {1}, false, 1},
        GetCase{"entry deleted since: the stored keys, the entry number left alone",
                Slot(true, ChordMode, 5, 40, 0, Cluster), ScaleMode, 2, 1,
                ChordMode, 5, 2, 1, 0, true, false, {2, 3, 4, 9}, false, 1},
        GetCase{"out-of-range root and inversion",
                Slot(true, ChordMode, 13, 1, 100), ChordMode, 1, 1,
                ChordMode, 1, 1, 1, 0, false, true, {1, 5, 8}, true, 0}),
    ::tonalix::test::NamedBy(&GetCase::what));

TEST(MemoryGet, SlotNumberOutsideTheMemoryDoesNothing) {
  AppState s = MakeState();
  const AppState before = s;
  EXPECT_FALSE(RecallSlot(s, 0).Done);
  EXPECT_FALSE(RecallSlot(s, 9).Done);
  EXPECT_EQ(s.PressedKeys, before.PressedKeys);
  EXPECT_EQ(s.KeyMode, before.KeyMode);
  // The hint has no failure result; for a number outside 1 to 8 it falls back to the hand-lit
  // wording.
  EXPECT_EQ(SlotGetHint(s, 9), "Get user keys - no selected chord / scale");
}

TEST(MemoryPutGet, HandLitKeysSurviveAnotherChoiceAndStayHandLitWhenPutAgain) {
  AppState s = MakeState();
  s.KeyMode = ChordMode;
  s.SelectedKey = 3;
  s.SelectedChord = 2;
  s.SelectedInversion = 1;
  PressedKeysBerechnen(s);
  // A key switched by hand.
  s.PressedKeys[0] = '1';
  // This flag, not a comparison of the keys, marks the pattern as hand-lit. StoreInSlot carries it
  // into Orig, so code that edits PressedKeys directly has to clear it as well.
  s.PatternFromSelection = false;
  const KeyPattern lit = s.PressedKeys;
  StoreInSlot(s, 2);
  EXPECT_EQ(SlotGetHint(s, 2), "Get user keys - no selected chord / scale");

  // Another chord, then Get: the hand-lit keys and the selection of the Put.
  s.SelectedChord = 1;
  // Root and chord both differ from the stored ones, and the keys are computed anew, so the checks
  // after the Get can pass only if the slot brought them back.
  s.SelectedKey = 9;
  PressedKeysBerechnen(s);
  const GetOutcome out = RecallSlot(s, 2);
  EXPECT_FALSE(out.Recompute);
  EXPECT_EQ(s.PressedKeys, lit);
  EXPECT_EQ(s.SelectedChord, 2);
  EXPECT_EQ(s.SelectedKey, 3);
  EXPECT_EQ(s.SelectedInversion, 1);

  // Put into another slot: hand-lit too.
  StoreInSlot(s, 6);
  // The Get left PatternFromSelection false, so this second Put stores a hand-lit slot again. Had
  // the flag come back true, a later Get would compute D minor and lose the added key.
  EXPECT_FALSE(s.Memory[5].Orig);
  EXPECT_EQ(s.Memory[5].Keys, lit);
}

}  // namespace
}  // namespace tonalix
