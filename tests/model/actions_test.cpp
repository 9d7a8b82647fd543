// The handlers' changes of the state: a key switched by the mouse, the list
// mode buttons, a chosen list row and the shortcut keys that select.

#include <gtest/gtest.h>

#include "../common/CaseNames.h"

#include <iterator>
#include <string>

#include "model/Actions.h"

namespace tonalix {
namespace {

struct ToggleCase {
  const char* before;
  int position;
  const char* after;
  bool fromSelection;  // PatternFromSelection afterwards (it was true)
};

class ToggleKeyTest : public ::testing::TestWithParam<ToggleCase> {};

// PatternFromSelection starts as true, so it tells an accepted click from an ignored one:
// switching a key clears it, while a position outside the keyboard leaves both it and the pattern
// alone.
TEST_P(ToggleKeyTest, SwitchesOneKey) {
  const ToggleCase& c = GetParam();
  AppState s;
  s.PressedKeys = c.before;
  s.PatternFromSelection = true;
  ToggleKeyByMouse(s, c.position);
  EXPECT_EQ(s.PressedKeys, c.after);
  EXPECT_EQ(s.PatternFromSelection, c.fromSelection);
}

// Positions count from 1, so key 3 of "010" gives "011". For key 5 of "1" the gap is filled with
// '0' before the key is lit, giving "10001". Positions 37, 0 and -4 lie outside 1 to 36 and must
// not lengthen the pattern.
INSTANTIATE_TEST_SUITE_P(
    Positions, ToggleKeyTest,
    ::testing::Values(ToggleCase{"000", 1, "100", false}, ToggleCase{"100", 1, "000", false},
                      ToggleCase{"010", 3, "011", false},
                      // a short pattern (hand-edited memory) grows to the key
                      ToggleCase{"1", 5, "10001", false},
                      // the last key of the keyboard, and the first one past it
                      ToggleCase{"000000000000000000000000000000000000", 36,
                                 "000000000000000000000000000000000001", false},
                      ToggleCase{"000", 37, "000", true}, ToggleCase{"000", 0, "000", true},
                      ToggleCase{"000", -4, "000", true}),
    ::tonalix::test::NamedWith<ToggleCase>([](const ToggleCase& c) {
      // GoogleTest accepts only letters, digits and underscores in parameter names, so the sign is
      // spelled out: -4 becomes "minus 4".
      return std::string(c.before) + " key " + (c.position < 0 ? "minus " : "") +
             std::to_string(c.position < 0 ? -c.position : c.position);
    }));

struct ModeCase {
  std::uint8_t from;
  std::uint8_t to;
  bool changed;
};

class SwitchListModeTest : public ::testing::TestWithParam<ModeCase> {};

// The result tells whether the list really changed; KeyMode holds the requested mode in both
// cases.
TEST_P(SwitchListModeTest, ChangesOnlyAnotherMode) {
  const ModeCase& c = GetParam();
  AppState s;
  s.KeyMode = c.from;
  EXPECT_EQ(SwitchListMode(s, c.to), c.changed);
  EXPECT_EQ(s.KeyMode, c.to);
}

INSTANTIATE_TEST_SUITE_P(Modes, SwitchListModeTest,
                         ::testing::Values(ModeCase{ChordMode, ScaleMode, true}, ModeCase{ScaleMode, ChordMode, true},
                                           ModeCase{ChordMode, ChordMode, false},
                                           ModeCase{ScaleMode, ScaleMode, false}),
    ::tonalix::test::NamedWith<ModeCase>([](const ModeCase& c) {
      auto list = [](int mode) { return mode == ScaleMode ? std::string("scales") : std::string("chords"); };
      return list(c.from) + " to " + list(c.to);
    }));

// With KeyMode 7 the chords already count as shown, so asking for them reports no change, while
// asking for the scales does.
TEST(SwitchListModeTest, AnyModeOtherThanScalesIsChords) {
  AppState s;
  s.KeyMode = 7;  // a hand-edited data file
  EXPECT_FALSE(SwitchListMode(s, ChordMode));
  EXPECT_TRUE(SwitchListMode(s, ScaleMode));
  EXPECT_EQ(s.KeyMode, ScaleMode);
}

// Rows count from 0 and selections from 1, so row 2 selects chord 3 and row -1 gives 0, meaning no
// selection. Only the number belonging to the current KeyMode is written; the other list keeps its
// own.
TEST(ChooseListRowTest, RowBecomesTheSelectionOfTheMode) {
  AppState s;
  s.SelectedChord = 1;
  s.SelectedScale = 1;
  ChooseListRow(s, 2);
  EXPECT_EQ(s.SelectedChord, 3);
  EXPECT_EQ(s.SelectedScale, 1);
  s.KeyMode = ScaleMode;
  ChooseListRow(s, 0);
  EXPECT_EQ(s.SelectedScale, 1);
  ChooseListRow(s, -1);  // nothing highlighted: nothing is selected
  EXPECT_EQ(s.SelectedScale, 0);
  EXPECT_EQ(s.SelectedChord, 3);
}

// One shortcut with the expected result of ApplyShortcut and both selections afterwards. An action
// that selects nothing must leave the starting values 1 and 0.
struct ShortcutStateCase {
  Shortcut shortcut;
  bool changesState;
  int key;        // SelectedKey afterwards (was 1)
  int inversion;  // SelectedInversion afterwards (was 0)
};

class ApplyShortcutTest : public ::testing::TestWithParam<ShortcutStateCase> {};

// The state is used as constructed, so the expected 1 and 0 also depend on the defaults of
// AppState; changing those defaults means changing the table.
TEST_P(ApplyShortcutTest, SelectsOnlyForRootAndInversion) {
  const ShortcutStateCase& c = GetParam();
  AppState s;
  EXPECT_EQ(ApplyShortcut(s, c.shortcut), c.changesState);
  EXPECT_EQ(s.SelectedKey, c.key);
  EXPECT_EQ(s.SelectedInversion, c.inversion);
}

using A = ShortcutAction;
// Each selecting action writes its own field: root 12 leaves the inversion at 0, and inversion 3
// leaves the key at 1. AutomaticInversion is stored as -1 and still counts as a change, so a
// negative value is not a refusal.
INSTANTIATE_TEST_SUITE_P(
    Actions, ApplyShortcutTest,
    ::testing::Values(ShortcutStateCase{{A::SelectRoot, 12}, true, 12, 0},
                      ShortcutStateCase{{A::SelectInversion, 3}, true, 1, 3},
                      ShortcutStateCase{{A::SelectInversion, AutomaticInversion}, true, 1, -1},
                      ShortcutStateCase{{A::None, 0}, false, 1, 0}, ShortcutStateCase{{A::Play, 0}, false, 1, 0},
                      ShortcutStateCase{{A::Solve, 0}, false, 1, 0},
                      ShortcutStateCase{{A::ListDown, 0}, false, 1, 0}),
    ::tonalix::test::NamedWith<ShortcutStateCase>([](const ShortcutStateCase& c) {
      // Indexed by the numeric value of the action, so the order must follow ShortcutAction; a new
      // enumerator in the middle would shift the names of the tests. A value past the end falls
      // back to "Action".
      static const char* const Actions[] = {"None",  "SelectRoot", "SelectInversion", "ScalesList", "ChordsList",
                                            "Solve", "Save",       "Play",            "Edit",       "Options",
                                            "About", "Help",       "ListUp",          "ListDown"};
      const auto a = static_cast<std::size_t>(c.shortcut.Action);
      const int v = c.shortcut.Value;
      return std::string(a < std::size(Actions) ? Actions[a] : "Action") + " " + (v < 0 ? "minus " : "") +
             std::to_string(v < 0 ? -v : v);
    }));

}  // namespace
}  // namespace tonalix
