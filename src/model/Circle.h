#pragma once
// The circle of fifths and fourths: which note each of the twelve clock
// positions shows, the short-cuts to the fourth and the fifth above the root,
// and the root chosen by a note name.

#include <string>
#include <string_view>

#include "model/AppState.h"
#include "model/NoteNames.h"

namespace tonalix {

inline constexpr std::uint8_t CircleOfFifths = 0;
inline constexpr std::uint8_t CircleOfFourths = 1;

// Note number (1 = C ... 12) shown by button `button` (1..12, 12 at the top,
// clockwise): (7 k mod 12) + 1 on the circle of fifths, (5 k mod 12) + 1 on
// the circle of fourths (any mode but 1 is the circle of fifths). 0 for a
// button outside 1..12.
int CircleNote(int button, int circleMode);

// The caption of button `button`: the name of its note.
const std::string& CircleCaption(int button, int circleMode, const NoteNameTable& names);

// Whether the LED under button `button` is lit: its caption is the name of
// the selected root.
bool CircleLedOn(int button, int circleMode, const NoteNameTable& names, int selectedKey);

// The note a fourth (5 semitones) and a fifth (7 semitones) above `root`
// (1..12), folded into 1..12; 0 for a root outside 1..12.
int FourthAbove(int root);
int FifthAbove(int root);

// The highest note number 1..12 whose name is `name`, or 0 when none is.
int HighestNoteNumber(const NoteNameTable& names, std::string_view name);

// Makes the note named `name` the root (SelectedKey); the root stays as it
// was when no note has that name. Returns whether a note was found. The
// caller then recomputes the keys and refreshes the display either way.
bool UpdateRoot(AppState& s, std::string_view name);
// The same with the names of another spelling (the captions the circle
// shows when notes are spelled by key).
bool UpdateRoot(AppState& s, std::string_view name, const NoteNameTable& names);

}  // namespace tonalix
