#pragma once
// Spelled notes sounding together, placed on the grand staff as engravers
// place a chord:
//
// - Each note goes to the treble staff from middle C's letter up (C4, and
//   Cb4 with it), below that to the bass staff. Its place is counted in half
//   staff spaces from the staff's middle line (B4 on the treble staff, D3 on
//   the bass staff): the five lines are the even places -4 .. 4.
// - The note heads of a chord stand in one column, read from the bottom up
//   as for a chord with its stem up: a note a second above (or on the same
//   place as) a head of a column moves one column to the right, so seconds
//   stand side by side (C D E: left, right, left) and no two heads of a
//   column touch.
// - Ledger lines: every line beyond the staff up to a note's place (6, 8 ...
//   above, -6, -8 ... below), each as long as the columns of the notes that
//   need it.
// - Accidentals: a note with an alteration shows its sign; a note without
//   one shows a natural when another note stands on its place with a sign
//   (F and F# both lit). No key signature is assumed. The signs stand left
//   of the heads in columns, taken in the engravers' order - the highest,
//   the lowest, the second highest, the second lowest ... - each in the
//   column nearest the notes where it keeps a seventh (six places) from
//   every sign already there. So Eb Gb Bb: Bb nearest, Eb next, Gb furthest.

#include <vector>

#include "model/Spelling.h"

namespace tonalix {

enum class StaffKind { Treble, Bass };

// The letter-and-octave number of a note with an octave: octave * 7 +
// letter (C4 = 28).
int DiatonicNumber(const SpelledNote& n);

struct StaffNote {
  SpelledNote Note;            // with its octave
  StaffKind Staff = StaffKind::Treble;
  int Place = 0;               // half staff spaces above the middle line
  int Column = 0;              // 0 the chord's column, 1, 2 ... to the right
  bool HasSign = false;        // an accidental is shown
  int Sign = 0;                // its alteration, -2 .. 2 (0 a natural)
  int SignColumn = 0;          // 0 nearest the heads, 1, 2 ... to the left
};

struct LedgerLine {
  StaffKind Staff = StaffKind::Treble;
  int Place = 0;               // even, beyond -4 .. 4
  int FirstColumn = 0;         // the columns it runs under
  int LastColumn = 0;
};

struct StaffLayout {
  std::vector<StaffNote> Notes;    // bass staff first, each staff from the bottom up
  std::vector<LedgerLine> Ledgers;
  int Columns = 0;                 // head columns in use (0 without notes)
  int SignColumns = 0;             // accidental columns in use on either staff
};

// The chord of `notes` (each with an octave; notes without one are left
// out) on the grand staff.
StaffLayout LayOutChord(const std::vector<SpelledNote>& notes);

}  // namespace tonalix
