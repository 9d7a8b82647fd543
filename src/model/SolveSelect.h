#pragma once
// What the solve dialog does with a result line: the preview of a clicked
// chord or scale on the dialog's own keyboard, the selection it leaves
// pending, and taking that selection over.

#include <string>
#include <string_view>

#include "model/AppState.h"
#include "model/Solve.h"

namespace tonalix {

// The selection a clicked entry line leaves for OK. Root 0 and entry 0 mean
// nothing was ever pending.
struct PendingSelection {
  SolveKind Kind = SolveKind::Chords;
  int Root = 0;   // 1..12
  int Entry = 0;  // 1..count of the kind's table
  bool operator==(const PendingSelection&) const = default;
};

// The dialog's state between clicks: the 36 keys of its own keyboard and the
// pending selection, which survives clicks that preview nothing.
struct SolvePreview {
  KeyPattern Local = KeyPattern(KeyboardKeys, '0');
  PendingSelection Pending;
};

// Root and entry named by a line's path ("header~ root~ entry"): the highest
// note number whose name is the root text and the highest entry number of
// `table` whose name is the entry text. Zero where the path names no entry
// line (a header or a root line) or nothing matches. The header and the note
// names hold no '~', so the path splits at its first two separators and an
// entry name may contain '~' itself.
struct PathTarget {
  int Root = 0;
  int Entry = 0;
};
PathTarget ResolveSolvePath(std::string_view path, const Table& table, const NoteNameTable& names);

// Evaluates the current line of the `kind` tree: the local keys are cleared,
// an entry line places its entry's 24 positions at its root, and when any of
// local positions 1..24 is then lit the pending selection becomes (kind,
// root, entry); otherwise it keeps its earlier value.
void EvaluateSolveLine(SolvePreview& preview, std::string_view path, SolveKind kind, const Table& table,
                       const NoteNameTable& names);

// Whether OK takes the pending selection over: a key of 1..24 is lit.
bool PreviewSelects(const SolvePreview& preview);

// OK's change of the selection: the root, then the mode and the entry of the
// pending kind (a scale sets KeyMode to scale, a chord to chord); the
// inversion is left alone. Returns false and changes nothing when the
// preview selects nothing. The caller then recomputes the keys, refreshes
// the display and shows the list of the new mode.
bool TakeOverSolveSelection(AppState& s, const SolvePreview& preview);

}  // namespace tonalix
