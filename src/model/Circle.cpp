/*
 * Converts between clock positions, note numbers 1..12 and note names. The LED test and the choice
 * of a root compare names, not numbers, so their results depend on the name table passed in.
 */
#include "model/Circle.h"

namespace tonalix {

int CircleNote(int button, int circleMode) {
  if (button < 1 || button > 12) return 0;
  const int step = circleMode == CircleOfFourths ? 5 : 7;
  // On the circle of fifths button 1 gives 7 + 1 = 8 (G), and button 12 gives 84 % 12 + 1 = 1 (C).
  return (step * button) % 12 + 1;
}

const std::string& CircleCaption(int button, int circleMode, const NoteNameTable& names) {
  return noteName(names, CircleNote(button, circleMode));
}

bool CircleLedOn(int button, int circleMode, const NoteNameTable& names, int selectedKey) {
  const std::string& root = noteName(names, selectedKey);
  // Two empty names would compare equal, so an empty root name is ruled out first and lights no
  // LED.
  return !root.empty() && CircleCaption(button, circleMode, names) == root;
}

namespace {
int Above(int root, int steps) {
  if (root < 1 || root > 12) return 0;
  const int n = root + steps;
  return n > 12 ? n - 12 : n;
}
}  // namespace

int FourthAbove(int root) { return Above(root, 5); }
int FifthAbove(int root) { return Above(root, 7); }

int HighestNoteNumber(const NoteNameTable& names, std::string_view name) {
  for (int n = 12; n >= 1; --n)
    if (names[static_cast<std::size_t>(n - 1)] == name) return n;
  return 0;
}

bool UpdateRoot(AppState& s, std::string_view name) { return UpdateRoot(s, name, s.NoteNames); }

bool UpdateRoot(AppState& s, std::string_view name, const NoteNameTable& names) {
  const int n = HighestNoteNumber(names, name);
  if (n == 0) return false;
  s.SelectedKey = static_cast<std::uint8_t>(n);
  return true;
}

}  // namespace tonalix
