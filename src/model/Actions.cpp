/*
 * Turns user choices into plain writes to the shared AppState; the setters narrow their int
 * argument without a range check, so callers must pass values in range.
 */
#include "model/Actions.h"

namespace tonalix {

void ToggleKeyByMouse(AppState& s, int position) {
  if (position < 1 || position > KeyboardKeys) return;
  s.PatternFromSelection = false;
  const auto index = static_cast<std::size_t>(position - 1);
  // A shorter pattern is padded with '0' up to this key, so the reference below is valid; a longer
  // one keeps its length.
  if (s.PressedKeys.size() <= index) s.PressedKeys.resize(index + 1, '0');
  char& c = s.PressedKeys[index];
  c = c == '1' ? '0' : '1';
}

void SelectRoot(AppState& s, int root) { s.SelectedKey = static_cast<std::uint8_t>(root); }

void SelectInversion(AppState& s, int inversion) { s.SelectedInversion = static_cast<std::int8_t>(inversion); }

bool SwitchListMode(AppState& s, std::uint8_t mode) {
  const bool toScales = mode == ScaleMode;
  // Any mode other than ScaleMode counts as chords on both sides.
  if ((s.KeyMode == ScaleMode) == toScales) return false;
  s.KeyMode = toScales ? ScaleMode : ChordMode;
  return true;
}

void ChooseListRow(AppState& s, int row) {
  // Row -1 gives 0, a number Table::entry answers with nullptr.
  const auto selected = static_cast<std::int8_t>(row + 1);
  if (s.KeyMode != ScaleMode)
    s.SelectedChord = selected;
  else
    s.SelectedScale = selected;
}

bool ApplyShortcut(AppState& s, const Shortcut& shortcut) {
  switch (shortcut.Action) {
    case ShortcutAction::SelectRoot:
      SelectRoot(s, shortcut.Value);
      return true;
    case ShortcutAction::SelectInversion:
      SelectInversion(s, shortcut.Value);
      return true;
    default:
      return false;
  }
}

}  // namespace tonalix
