// Keys to light, the inversion rules of the display refresh and the
// activation of the language tables.

#include <gtest/gtest.h>

#include "../common/CaseNames.h"

#include <cctype>
#include <vector>

#include "ModelFixtures.h"
#include "model/Keys.h"

namespace tonalix {
namespace {

using test::litAt;
using test::litPositions;
using test::MajorKeys;

// Positions count from 1, so entry position p at root r lands on r + p - 1: position 5 at root 3
// lights key 7. The row pairs the four arguments of ComputeKeysToLight with the positions that
// must then be lit.
struct KeysCase {
  const char* what;
  std::string keys;
  int root;
  int mode;
  // -1 asks for the automatic inversion, and a lower value has to give the same result. 0 leaves
  // the keys where the root puts them.
  int inversion;
  std::vector<int> lit;
};

class ComputeKeysTest : public ::testing::TestWithParam<KeysCase> {};

TEST_P(ComputeKeysTest, LightsExpectedPositions) {
  const KeysCase& c = GetParam();
  const KeyPattern keys = ComputeKeysToLight(c.keys, c.root, c.mode, c.inversion);
  // Length and alphabet are checked apart from the positions, since a list of lit positions alone
  // would not reveal a short pattern or a stray character. Both must hold even for an empty keys
  // text or a root outside 1 to 12.
  EXPECT_EQ(keys.size(), static_cast<std::size_t>(ComputedPatternLength));
  EXPECT_EQ(keys.find_first_not_of("01"), std::string::npos);
  EXPECT_EQ(litPositions(keys), c.lit) << c.what;
}

// The keys span 15 - 1 = 14 semitones. Raising the lowest by 12 would only bring it to 13, still
// below the key on 15, so the first inversion has to lift it by 24, to 25.
const std::string NinthKeys = litAt({1, 5, 8, 11, 15}, EntryKeys);
// Root plus the key two octaves up: at root B the keys land on 12 and 35;
// five inversions take them to 59 and 60, a sixth would pass 63.
const std::string WideKeys = litAt({1, 24}, EntryKeys);

// One inversion lifts the lowest lit key by 12, or by 24 if the span is 12 or more. The triad at C
// thus goes 1 5 8, 5 8 13, 8 13 17, 13 17 20, 17 20 25, 20 25 29 in five steps. Automatic folds
// the keys into the first octave: at G they land on 8, 12 and 15, and 15 becomes 3. A single key
// at root B climbs 12, 24, 36, 48, 60 and stays there, because 72 lies past the end. A root
// outside 1 to 12 lights nothing.
INSTANTIATE_TEST_SUITE_P(
    Examples, ComputeKeysTest,
    ::testing::Values(
        KeysCase{"triad at D", MajorKeys, 3, ChordMode, 0, {3, 7, 10}},
        KeysCase{"triad at D, first inversion", MajorKeys, 3, ChordMode, 1, {7, 10, 15}},
        KeysCase{"triad at D, second inversion", MajorKeys, 3, ChordMode, 2, {10, 15, 19}},
        KeysCase{"triad at G, automatic", MajorKeys, 8, ChordMode, -1, {3, 8, 12}},
        KeysCase{"ninth at C, span >= 12 moves two octaves", NinthKeys, 1, ChordMode, 1,
                 {5, 8, 11, 15, 25}},
        KeysCase{"triad at C, inversion 5 cycles on", MajorKeys, 1, ChordMode, 5, {20, 25, 29}},
        KeysCase{"scale ignores the inversion", test::MajorScaleKeys, 1, ScaleMode, 3,
                 {1, 3, 5, 6, 8, 10, 12}},
        KeysCase{"no keys, inversion 0", std::string(24, '0'), 1, ChordMode, 0, {}},
        KeysCase{"no keys, inversion 3", std::string(24, '0'), 5, ChordMode, 3, {}},
        KeysCase{"no keys, automatic", std::string(24, '0'), 5, ChordMode, -1, {}},
        KeysCase{"root B, entry position 24", litAt({24}, EntryKeys), 12, ScaleMode, 0, {35}},
        KeysCase{"automatic merges keys an octave apart", litAt({1, 13}, EntryKeys), 1,
                 ChordMode, -1, {1}},
        KeysCase{"span of exactly one octave", litAt({1, 13}, EntryKeys), 1, ChordMode, 1,
                 {13, 25}},
        // Values only a hand-edited data file can hold.
        KeysCase{"root 0", MajorKeys, 0, ChordMode, 0, {}},
        KeysCase{"root 13", MajorKeys, 13, ChordMode, 0, {}},
        KeysCase{"root 255", MajorKeys, 255, ScaleMode, 0, {}},
        KeysCase{"inversion below -1 is automatic", MajorKeys, 8, ChordMode, -100, {3, 8, 12}},
        KeysCase{"five inversions of the widest chord", WideKeys, 12, ChordMode, 5, {59, 60}},
        KeysCase{"a sixth step would leave the pattern", WideKeys, 12, ChordMode, 6, {59, 60}},
        KeysCase{"huge inversion stays inside", WideKeys, 12, ChordMode, 1000, {59, 60}},
        KeysCase{"single key, five inversions would pass 63", litAt({1}, EntryKeys), 12,
                 ChordMode, 5, {60}},
        KeysCase{"short keys text", "10001", 1, ChordMode, 0, {1, 5}},
        KeysCase{"keys beyond 24 are not read", MajorKeys + "1111", 1, ChordMode, 0, {1, 5, 8}},
        KeysCase{"only '1' lights", "1x2 0001 ", 1, ChordMode, 0, {1, 8}},
        KeysCase{"missing keys", "*", 1, ChordMode, 0, {}},
        KeysCase{"empty keys", "", 12, ChordMode, 2, {}}),
    ::tonalix::test::NamedBy(&KeysCase::what));

// Inversion steps without any end: the pattern simply grows as needed.
std::string unboundedInversion(const std::string& entryKeys, int root, int n) {
  // A key starts at position 35 at most and one step lifts it by 24 at most, so 63 + 24 * n
  // characters cannot be outrun. The function needs a root of at least 1 and an entry text of at
  // least 24 characters, as it reads all 24 without a check.
  std::string k(static_cast<std::size_t>(63 + 24 * n), '0');
  for (int i = 0; i < 24; ++i)
    if (entryKeys[static_cast<std::size_t>(i)] == '1') k[static_cast<std::size_t>(root - 1 + i)] = '1';
  for (int step = 0; step < n; ++step) {
    const std::size_t j = k.find('1');
    if (j == std::string::npos) break;
    // The top key is sought among the 36 keyboard positions only. Once every lit key lies above
    // them nothing is found, a becomes 0 and the difference below turns negative, which selects
    // the step of 12.
    const std::size_t hi = k.substr(0, 36).rfind('1');
    const int a = hi == std::string::npos ? 0 : static_cast<int>(hi);
    k[j] = '0';
    // The casts to int keep the subtraction signed; in std::size_t a negative span would wrap to a
    // huge value and choose 24. With keys on 1 and 13, j is 0 and a is 12, so the key moves to
    // index 24, position 25, instead of falling onto the lit 13.
    k[j + (a - static_cast<int>(j) >= 12 ? 24 : 12)] = '1';
  }
  return k;
}

// A step that would leave the 63 positions is held back only when every lit
// key is already above the keyboard, so the keys shown never differ from an
// inversion without limits.
TEST(ComputeKeys, EndOfPatternNeverChangesTheShownKeys) {
  for (int root = 1; root <= 12; ++root)
    for (int a = 1; a <= 24; ++a)
      for (int b = a; b <= 24; ++b) {
        // When b equals a the pair is a single key, so one-key patterns are covered as well as
        // two-key ones.
        const std::string keys = litAt({a, b}, EntryKeys);
        for (int n = 0; n <= 12; ++n) {
          const KeyPattern got = ComputeKeysToLight(keys, root, ChordMode, n);
          // Only the first 36 characters are compared, since the patterns may differ above the
          // keyboard: the limited one holds a step back where the other goes on. ASSERT ends the
          // test at the first mismatch instead of reporting thousands.
          ASSERT_EQ(got.substr(0, 36), unboundedInversion(keys, root, n).substr(0, 36))
              << root << ' ' << a << ' ' << b << ' ' << n;
        }
      }
}

class PressedKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Table indexes count from 1 here: chord 1 is Major and chord 2 is Minor, while the scale
    // table has one entry.
    s.Db.ActiveChords = test::makeTable({{"Major", MajorKeys}, {"Minor", test::MinorKeys}});
    s.Db.ActiveScales = test::makeTable({{"Major", test::MajorScaleKeys}});
    s.PressedKeys = litAt({2, 4, 6});
    s.PatternFromSelection = false;
  }
  AppState s;
};

// Chord and scale each keep their own index, and KeyMode decides which one PressedKeysBerechnen
// reads. D minor lands on 3, 6 and 10, and one inversion lifts 3 to 15. In scale mode the
// inversion is still 1 but has no effect, so the major scale simply shifts up by two.
TEST_F(PressedKeysTest, UsesTheIndexOfTheCurrentMode) {
  s.SelectedKey = 3;
  s.SelectedChord = 2;
  s.SelectedScale = 1;
  s.SelectedInversion = 1;
  PressedKeysBerechnen(s);
  EXPECT_TRUE(s.PatternFromSelection);
  EXPECT_EQ(s.PressedKeys.size(), 63u);
  EXPECT_EQ(litPositions(s.PressedKeys), (std::vector<int>{6, 10, 15}));  // D minor, inverted

  s.KeyMode = ScaleMode;
  PressedKeysBerechnen(s);
  EXPECT_EQ(litPositions(s.PressedKeys), (std::vector<int>{3, 5, 7, 8, 10, 12, 14}));
  EXPECT_EQ(s.SelectedChord, 2);  // the chord index survives the mode switch
}

TEST_F(PressedKeysTest, IndexOutsideTheTableLightsNothing) {
  // With two chords in the table, 0 and 3 are the nearest misses on either side, and 127 is the
  // largest value the std::int8_t index can hold.
  for (int index : {0, 3, -1, 80, 127}) {
    s.SelectedChord = static_cast<std::int8_t>(index);
    // Pattern and flag are reset on each pass so that the result of the previous index cannot
    // satisfy the checks. The flag must become true even though nothing is lit: an empty pattern
    // still counts as computed from the selection.
    s.PressedKeys = litAt({1});
    s.PatternFromSelection = false;
    PressedKeysBerechnen(s);
    EXPECT_EQ(s.PressedKeys, std::string(63, '0')) << index;
    EXPECT_TRUE(s.PatternFromSelection);
  }
  // Slots behind the count keep old entries; they must not be read.
  s.Db.ActiveChords.Count = 0;
  // Index 1 would find the Major entry still in its slot, so only the count of 0 keeps it dark.
  s.SelectedChord = 1;
  PressedKeysBerechnen(s);
  EXPECT_EQ(s.PressedKeys, std::string(63, '0'));
}

// ---- Display refresh: inversion buttons and lowering ----

struct InversionCase {
  const char* what;
  std::uint8_t mode;
  KeyPattern keys;
  int inversion;
  // The highest inversion allowed is one less than the number of lit keys on the keyboard, and
  // never above 5. Without a lit key it is -1, automatic.
  int expectedInversion;
  int enabledButtons;  // buttons 0..enabledButtons-1 enabled, the rest not
};

class InversionRulesTest : public ::testing::TestWithParam<InversionCase> {};

TEST_P(InversionRulesTest, ButtonsAndLowering) {
  const InversionCase& c = GetParam();
  AppState s;
  s.KeyMode = c.mode;
  // The keys are set directly instead of being computed, so the rules are tested on what is lit,
  // whichever selection might have produced it.
  s.PressedKeys = c.keys;
  s.SelectedInversion = static_cast<std::int8_t>(c.inversion);
  for (int k = 0; k <= 5; ++k)
    EXPECT_EQ(InversionButtonEnabled(s, k), k < c.enabledButtons) << c.what << " button " << k;
  // The automatic button depends on the mode alone and stays enabled when no key is lit.
  EXPECT_EQ(AutomaticInversionButtonEnabled(s), c.mode == ChordMode) << c.what;
  LowerInversionToLitKeys(s);
  EXPECT_EQ(s.SelectedInversion, c.expectedInversion) << c.what;
}

// Keys on 20, 25, 29 and 40 count as three, because 40 lies beyond the 36 shown, so inversion 5
// drops to 2. Eight keys would allow 7, but the buttons end at 5, so 9 becomes 5. In scale mode a
// stored 4 survives untouched, ready for a return to chords.
INSTANTIATE_TEST_SUITE_P(
    Display, InversionRulesTest,
    ::testing::Values(
        InversionCase{"three keys lower 4 to 2", ChordMode, litAt({1, 5, 8}), 4, 2, 3},
        InversionCase{"three keys keep 2", ChordMode, litAt({1, 5, 8}), 2, 2, 3},
        InversionCase{"no key makes -1", ChordMode, litAt({}), 3, -1, 0},
        InversionCase{"no key, 0 becomes -1", ChordMode, litAt({}), 0, -1, 0},
        InversionCase{"automatic stays with keys", ChordMode, litAt({1, 5, 8}), -1, -1, 3},
        InversionCase{"automatic stays without keys", ChordMode, litAt({}), -1, -1, 0},
        InversionCase{"keys beyond 36 do not count", ChordMode, litAt({20, 25, 29, 40}, 63), 5, 2, 3},
        InversionCase{"stored -7 becomes automatic", ChordMode, litAt({1, 5, 8}), -7, -1, 3},
        InversionCase{"stored 9 with eight keys becomes 5", ChordMode,
                      litAt({1, 3, 5, 6, 8, 10, 12, 13}), 9, 5, 6},
        InversionCase{"scale mode: nothing enabled, nothing lowered", ScaleMode,
                      litAt({1, 5, 8}), 4, 4, 0}),
    ::tonalix::test::NamedBy(&InversionCase::what));

TEST(InversionRules, ButtonsOutsideZeroToFiveAreDisabled) {
  AppState s;
  // Eight lit keys would justify a button 6 by count, so its refusal has to come from the upper
  // limit of 5.
  s.PressedKeys = litAt({1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_FALSE(InversionButtonEnabled(s, -1));
  EXPECT_FALSE(InversionButtonEnabled(s, 6));
}

// Relies on a new AppState starting in chord mode with root 1 and chord 1. Lowering changes only
// the number: the keys remain those of the fifth inversion although the selection now says 2, so
// the order of computing first and lowering afterwards matters.
TEST(InversionRules, ComputedFifthInversionOfTriadIsLoweredToTwo) {
  AppState s;
  s.Db.ActiveChords = test::makeTable({{"Major", MajorKeys}});
  s.SelectedInversion = 5;
  PressedKeysBerechnen(s);
  LowerInversionToLitKeys(s);
  EXPECT_EQ(s.SelectedInversion, 2);
  EXPECT_EQ(litPositions(s.PressedKeys), (std::vector<int>{20, 25, 29}));  // keys stay as computed
}

// ---- Active tables ----

TEST(LanguageTables, ActivateCopiesAllSlotsCountAndNoteName) {
  AppState s;
  s.Db.EnglishChords = test::makeTable({{"Major", MajorKeys}, {"Minor", test::MinorKeys}});
  s.Db.GermanChords = test::makeTable({{"Dur", MajorKeys}});
  s.Db.GermanChords.Entries[5] = {"left behind", "1"};  // a slot behind the count
  s.Db.GermanScales = test::makeTable({{"Dur", test::MajorScaleKeys}});
  // Chord 2 exists in the English table but not in the German one, so after the switch the index
  // points past the end and the computed pattern is dark.
  s.SelectedChord = 2;

  ActivateLanguageTables(s, LanguageGerman);
  EXPECT_EQ(s.Language, LanguageGerman);
  EXPECT_EQ(s.ActiveChords(), s.Db.GermanChords);
  EXPECT_EQ(s.ActiveChords().Entries[5].Name, "left behind");
  EXPECT_EQ(s.ScaleCount(), 1);
  // NoteNames counts from 0, so index 11 belongs to root 12.
  EXPECT_EQ(s.NoteNames[11], "H");
  EXPECT_EQ(s.SelectedChord, 2);  // the index is kept, even beyond the shorter table
  PressedKeysBerechnen(s);
  EXPECT_EQ(s.PressedKeys, std::string(63, '0'));

  ActivateLanguageTables(s, LanguageEnglish);
  EXPECT_EQ(s.ActiveChords(), s.Db.EnglishChords);
  // No English scales were set up, so a count of 0 proves that the German scale was replaced and
  // not left over.
  EXPECT_EQ(s.ScaleCount(), 0);
  EXPECT_EQ(s.NoteNames[11], "B");
  EXPECT_EQ(s.NoteNames[10], "A#");
}

TEST(LanguageTables, StoreWritesOnlyTheCurrentLanguage) {
  AppState s;
  s.Db.EnglishChords = test::makeTable({{"Major", MajorKeys}});
  // Activation has to come before the edit: it copies the tables of the chosen language over the
  // active ones and would wipe out entries made earlier.
  ActivateLanguageTables(s, LanguageGerman);
  s.Db.ActiveChords = test::makeTable({{"Dur", MajorKeys}, {"Moll", test::MinorKeys}});
  s.Db.ActiveScales = test::makeTable({{"Dur", test::MajorScaleKeys}});
  StoreActiveTables(s);
  EXPECT_EQ(s.Db.GermanChords, s.Db.ActiveChords);
  EXPECT_EQ(s.Db.GermanScales.Count, 1);
  EXPECT_EQ(s.Db.EnglishChords.Count, 1);
  EXPECT_EQ(s.Db.EnglishChords.Entries[0].Name, "Major");
  // The active scale went to the German table alone, so the English one is still empty.
  EXPECT_EQ(s.Db.EnglishScales.Count, 0);
}

}  // namespace
}  // namespace tonalix
