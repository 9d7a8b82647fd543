#pragma once
// What the handlers of the main window and its tool windows do to the state.
// A handler reads its control, calls one of these and runs the refresh path
// the function's comment names; nothing here touches a window.

#include <cstdint>

#include "model/AppState.h"
#include "model/Shortcuts.h"

namespace tonalix {

// A left click on keyboard position `position` (1..KeyboardKeys) switches that
// key's LED; the pattern then no longer follows the selection. A position
// outside the keyboard changes nothing. Refresh path 2 follows.
void ToggleKeyByMouse(AppState& s, int position);

// A root button or its shortcut: root 1..12; refresh path 1 follows.
void SelectRoot(AppState& s, int root);
// An inversion button or its shortcut: 0..5 or AutomaticInversion; refresh
// path 1 follows.
void SelectInversion(AppState& s, int inversion);

// The list window's "Scales" (ScaleMode) and "Chords" (ChordMode) buttons:
// true when the mode changed, and then the list is refilled and refresh
// path 1 follows; false when the list already shows that mode.
bool SwitchListMode(AppState& s, std::uint8_t mode);

// A row chosen in the list (0-based; -1 when none is highlighted) becomes the
// selected chord or scale of the current mode. Refresh path 1 follows.
void ChooseListRow(AppState& s, int row);

// The part of a shortcut that is a change of the state: the root and the
// inversion keys. True when `shortcut` was one of them (refresh path 1
// follows); every other action is a button of a window and false.
bool ApplyShortcut(AppState& s, const Shortcut& shortcut);

}  // namespace tonalix
