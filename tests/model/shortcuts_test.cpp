// The shortcut table: every key of the table and a few keys that are not in it.

#include <gtest/gtest.h>

#include "../common/CaseNames.h"

#include <cstdio>
#include <string>

#include "model/Shortcuts.h"

namespace tonalix {
namespace {

struct ShortcutCase {
  int key;
  ShortcutAction action;
  int value;
};

class ShortcutTableTest : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(ShortcutTableTest, MapsKeyToCommand) {
  const ShortcutCase& c = GetParam();
  const Shortcut s = LookUpShortcut(c.key);
  EXPECT_EQ(s.Action, c.action) << "key 0x" << std::hex << c.key;
  EXPECT_EQ(s.Value, c.value) << "key 0x" << std::hex << c.key;
}

using A = ShortcutAction;
INSTANTIATE_TEST_SUITE_P(
    AllKeys, ShortcutTableTest,
    ::testing::Values(
        // roots: naturals on the bottom row, sharps above them; Z = Y
        ShortcutCase{0x59, A::SelectRoot, 1}, ShortcutCase{0x53, A::SelectRoot, 2},
        ShortcutCase{0x58, A::SelectRoot, 3}, ShortcutCase{0x44, A::SelectRoot, 4},
        ShortcutCase{0x43, A::SelectRoot, 5}, ShortcutCase{0x56, A::SelectRoot, 6},
        ShortcutCase{0x47, A::SelectRoot, 7}, ShortcutCase{0x42, A::SelectRoot, 8},
        ShortcutCase{0x48, A::SelectRoot, 9}, ShortcutCase{0x4E, A::SelectRoot, 10},
        ShortcutCase{0x4A, A::SelectRoot, 11}, ShortcutCase{0x4D, A::SelectRoot, 12},
        ShortcutCase{0x5A, A::SelectRoot, 1},
        // commands
        ShortcutCase{0x51, A::ScalesList, 0}, ShortcutCase{0x57, A::ChordsList, 0},
        ShortcutCase{0x4F, A::Solve, 0}, ShortcutCase{0x52, A::Save, 0},
        ShortcutCase{0x50, A::Play, 0}, ShortcutCase{0x45, A::Edit, 0},
        ShortcutCase{0x54, A::Options, 0}, ShortcutCase{0x49, A::About, 0},
        ShortcutCase{0x55, A::Help, 0},
        // inversions: digits of the main row, A = automatic
        ShortcutCase{0x30, A::SelectInversion, 0}, ShortcutCase{0x31, A::SelectInversion, 1},
        ShortcutCase{0x32, A::SelectInversion, 2}, ShortcutCase{0x33, A::SelectInversion, 3},
        ShortcutCase{0x34, A::SelectInversion, 4}, ShortcutCase{0x35, A::SelectInversion, 5},
        ShortcutCase{0x41, A::SelectInversion, -1},
        // list highlight
        ShortcutCase{0x26, A::ListUp, 0}, ShortcutCase{0x28, A::ListDown, 0},
        // not in the table: F K L, digits 6..9, keypad digits, lower case,
        // the other arrows, nothing
        ShortcutCase{0x46, A::None, 0}, ShortcutCase{0x4B, A::None, 0},
        ShortcutCase{0x4C, A::None, 0}, ShortcutCase{0x36, A::None, 0},
        ShortcutCase{0x39, A::None, 0}, ShortcutCase{0x60, A::None, 0},
        ShortcutCase{0x61, A::None, 0}, ShortcutCase{'y', A::None, 0},
        ShortcutCase{0x25, A::None, 0}, ShortcutCase{0x27, A::None, 0},
        ShortcutCase{0, A::None, 0}, ShortcutCase{-1, A::None, 0}),
    ::tonalix::test::NamedWith<ShortcutCase>([](const ShortcutCase& c) {
      char name[16];
      std::snprintf(name, sizeof name, c.key < 0 ? "KeyMinus%X" : "Key%02X", c.key < 0 ? -c.key : c.key);
      return std::string(name);
    }));

}  // namespace
}  // namespace tonalix
