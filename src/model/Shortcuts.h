#pragma once
// The single-key commands of the main window and the tool windows, as data:
// a virtual key code (the code of the upper-case letter or of the digit of the
// main keyboard row) maps to one command and its value. The main window's
// `TasteAuswerten` looks the key up here and runs the command.

#include <cstdint>

namespace tonalix {

enum class ShortcutAction : std::uint8_t {
  None,             // the key is not a shortcut
  SelectRoot,       // SelectedKey := value; refresh path 1
  SelectInversion,  // SelectedInversion := value (-1 automatic); refresh path 1
  ScalesList,       // the list window's "Scales" button
  ChordsList,       // the list window's "Chords" button
  Solve,            // the keyboard window's "Solve" button
  Save,             // the keyboard window's "Save" button
  Play,             // the keyboard window's "Play" button
  Edit,             // the main window's "Edit" button
  Options,          // the main window's "Options" button
  About,            // the main window's "About" button
  Help,             // the main window's "Help" button
  ListUp,           // highlight the list row above
  ListDown,         // highlight the list row below
  NotationWindow,   // show or hide the notation window
  SpellByKey,       // note names by key or with sharps
  NameTheBass,      // the bass named after an auto-found chord, or not
};

struct Shortcut {
  ShortcutAction Action = ShortcutAction::None;
  int Value = 0;  // the root (1..12) or the inversion (0..5, -1); 0 otherwise
  bool operator==(const Shortcut&) const = default;
};

// Virtual key codes of the two arrow keys.
inline constexpr int VkUp = 0x26;
inline constexpr int VkDown = 0x28;
// Virtual key codes of the function keys F6, F7, F8 (the letters and digits
// left over are keys that do nothing).
inline constexpr int VkF6 = 0x75;
inline constexpr int VkF7 = 0x76;
inline constexpr int VkF8 = 0x77;

// The command of a virtual key code; Action None for every key that is not in
// the table. The shift state plays no part.
Shortcut LookUpShortcut(int virtualKey);

}  // namespace tonalix
