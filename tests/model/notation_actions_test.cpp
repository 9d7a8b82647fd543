// The notation window's rules: which scale its chords page follows, what a
// click on one of the chords changes, the spelling options' page and
// shortcut keys.

#include <gtest/gtest.h>

#include "ModelFixtures.h"
#include "model/Keys.h"
#include "model/NotationActions.h"
#include "model/Shortcuts.h"

namespace tonalix {
namespace {

using test::litAt;
using test::makeTable;

AppState EbMajorScale() {
  AppState s;
  s.Db.ActiveChords = makeTable({{"Major", test::MajorKeys}, {"Minor", test::MinorKeys}});
  s.Db.ActiveScales = makeTable({{"Major scale", test::MajorScaleKeys}, {"Whole tone", "101010101010000000000000"}});
  s.KeyMode = ScaleMode;
  s.SelectedScale = 1;
  s.SelectedKey = 4;
  PressedKeysBerechnen(s);
  return s;
}

TEST(NotationChords, ThePageFollowsTheSelectedScaleAndKeepsItForItsChords) {
  AppState s = EbMajorScale();
  EXPECT_EQ(FollowSelection(s, std::nullopt), (ShownScale{1, 4}));
  // Another root of a scale: followed.
  s.SelectedKey = 6;
  EXPECT_EQ(FollowSelection(s, ShownScale{1, 4}), (ShownScale{1, 6}));
  // A chord is selected: the page keeps its scale; at the start (nothing
  // shown yet) it takes the selected scale at the selected root.
  s.KeyMode = ChordMode;
  s.SelectedKey = 8;
  EXPECT_EQ(FollowSelection(s, ShownScale{1, 4}), (ShownScale{1, 4}));
  EXPECT_EQ(FollowSelection(s, std::nullopt), (ShownScale{1, 8}));

  EXPECT_TRUE(ChordsOfShownScale(s, {1, 4}).has_value());
  EXPECT_EQ(ChordsOfShownScale(s, {1, 4})->Degrees.size(), 7u);
  EXPECT_FALSE(ChordsOfShownScale(s, {3, 4}).has_value());  // no such entry
  EXPECT_FALSE(ChordsOfShownScale(s, {0, 4}).has_value());
  EXPECT_FALSE(ChordsOfShownScale(s, {2, 1})->Heptatonic);
}

TEST(NotationChords, AChordOfTheTableBecomesTheSelectionAnyOtherIsLitByHand) {
  AppState s = EbMajorScale();
  s.SelectedInversion = 2;
  const ScaleChordTable table = *ChordsOfShownScale(s, {1, 4});
  // ii: F minor, the table's entry 2 at root 6, in chord mode, inversion 0;
  // the list showed scales, so it must show chords now.
  const DegreeChord& ii = table.Degrees[1].Triad;
  ASSERT_EQ(ii.Entry, 2);
  EXPECT_EQ(LightDegreeChord(s, ii), LightOutcome::SelectionAndList);
  EXPECT_EQ(s.KeyMode, ChordMode);
  EXPECT_EQ(s.SelectedKey, 6);
  EXPECT_EQ(s.SelectedChord, 2);
  EXPECT_EQ(s.SelectedInversion, 0);
  EXPECT_EQ(s.SelectedScale, 1);
  PressedKeysBerechnen(s);
  EXPECT_EQ(s.PressedKeys.substr(0, 36), ii.Keys.substr(0, 36));
  // Already in chord mode: the list stays.
  EXPECT_EQ(LightDegreeChord(s, table.Degrees[0].Triad), LightOutcome::Selection);
  EXPECT_EQ(s.SelectedKey, 4);
  EXPECT_EQ(s.SelectedChord, 1);

  // vii°: D diminished, not in the table: its keys lit by hand, the
  // selection as it was.
  const DegreeChord& vii = table.Degrees[6].Triad;
  ASSERT_EQ(vii.Entry, 0);
  EXPECT_EQ(LightDegreeChord(s, vii), LightOutcome::LitKeys);
  EXPECT_EQ(s.PressedKeys, vii.Keys);
  EXPECT_FALSE(s.PatternFromSelection);
  EXPECT_EQ(s.SelectedKey, 4);
  EXPECT_EQ(s.KeyMode, ChordMode);
}

TEST(SpellingOptions, ThePageAndTheShortcutKeys) {
  struct Case {
    bool byKey, bass;
    int choice;
    bool box;
    bool wantByKey, wantBass;
  };
  const Case cases[] = {
      {false, false, 1, true, true, true},   {true, true, 0, false, false, false},
      {true, false, -1, false, true, false},  // nothing chosen keeps the stored choice
      {false, true, 7, true, false, true},
  };
  for (const Case& c : cases) {
    AppState s;
    s.SpellByKey = c.byKey;
    s.NameTheBass = c.bass;
    EXPECT_EQ(NoteNamesChoice(s), c.byKey ? 1 : 0);
    StoreSpellingChoice(s, c.choice, c.box);
    EXPECT_EQ(s.SpellByKey, c.wantByKey) << c.choice;
    EXPECT_EQ(s.NameTheBass, c.wantBass) << c.choice;
  }
  AppState s;
  SwitchSpellByKey(s);
  SwitchNameTheBass(s);
  EXPECT_TRUE(s.SpellByKey && s.NameTheBass);
  SwitchSpellByKey(s);
  EXPECT_FALSE(s.SpellByKey);

  EXPECT_EQ(LookUpShortcut(VkF6), (Shortcut{ShortcutAction::NotationWindow, 0}));
  EXPECT_EQ(LookUpShortcut(VkF7), (Shortcut{ShortcutAction::SpellByKey, 0}));
  EXPECT_EQ(LookUpShortcut(VkF8), (Shortcut{ShortcutAction::NameTheBass, 0}));
  EXPECT_EQ(LookUpShortcut(0x74).Action, ShortcutAction::None);  // F5
  EXPECT_EQ(LookUpShortcut(0x78).Action, ShortcutAction::None);  // F9
}

}  // namespace
}  // namespace tonalix
