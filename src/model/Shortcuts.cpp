#include "model/Shortcuts.h"

#include <array>

namespace tonalix {
namespace {

struct ShortcutRow {
  int Key;
  ShortcutAction Action;
  int Value;
};

// Roots: Y X C V B N M are the naturals C D E F G A B, S D G H J the sharps
// C# D# F# G# A#, laid out like a piano's keys on the bottom two letter rows.
// Z acts as Y so the table also works with a QWERTY layout.
constexpr std::array<ShortcutRow, 34> Table{{
    {'Y', ShortcutAction::SelectRoot, 1},
    {'S', ShortcutAction::SelectRoot, 2},
    {'X', ShortcutAction::SelectRoot, 3},
    {'D', ShortcutAction::SelectRoot, 4},
    {'C', ShortcutAction::SelectRoot, 5},
    {'V', ShortcutAction::SelectRoot, 6},
    {'G', ShortcutAction::SelectRoot, 7},
    {'B', ShortcutAction::SelectRoot, 8},
    {'H', ShortcutAction::SelectRoot, 9},
    {'N', ShortcutAction::SelectRoot, 10},
    {'J', ShortcutAction::SelectRoot, 11},
    {'M', ShortcutAction::SelectRoot, 12},
    {'Z', ShortcutAction::SelectRoot, 1},
    {'Q', ShortcutAction::ScalesList, 0},
    {'W', ShortcutAction::ChordsList, 0},
    {'O', ShortcutAction::Solve, 0},
    {'R', ShortcutAction::Save, 0},
    {'P', ShortcutAction::Play, 0},
    {'E', ShortcutAction::Edit, 0},
    {'T', ShortcutAction::Options, 0},
    {'I', ShortcutAction::About, 0},
    {'U', ShortcutAction::Help, 0},
    {'0', ShortcutAction::SelectInversion, 0},
    {'1', ShortcutAction::SelectInversion, 1},
    {'2', ShortcutAction::SelectInversion, 2},
    {'3', ShortcutAction::SelectInversion, 3},
    {'4', ShortcutAction::SelectInversion, 4},
    {'5', ShortcutAction::SelectInversion, 5},
    {'A', ShortcutAction::SelectInversion, -1},
    {VkUp, ShortcutAction::ListUp, 0},
    {VkDown, ShortcutAction::ListDown, 0},
    {VkF6, ShortcutAction::NotationWindow, 0},
    {VkF7, ShortcutAction::SpellByKey, 0},
    {VkF8, ShortcutAction::NameTheBass, 0},
}};

}  // namespace

Shortcut LookUpShortcut(int virtualKey) {
  for (const ShortcutRow& row : Table) {
    if (row.Key == virtualKey) return {row.Action, row.Value};
  }
  return {};
}

}  // namespace tonalix
