#pragma once
// The chords of a scale: the triad and the seventh chord built on each degree
// by stacking the scale's own thirds, with their Roman numerals, their names
// from a chord table and the keys that light them.
//
// Numerals follow the usual case convention: upper case for a major third
// above the degree, lower case for a minor one; "°" diminished, "+"
// augmented, "ø7" half-diminished seventh, "°7" diminished seventh, "maj7" a
// major seventh, "7" a minor seventh (Imaj7 ii7 iii7 IVmaj7 V7 vi7 viiø7 in
// major). A degree that differs from the same degree of the major scale on
// the scale's root carries that difference in front (natural minor: i ii°
// bIII iv v bVI bVII; Lydian: #iv°).
//
// A scale of seven notes has a triad and a seventh chord on every degree. A
// scale of another size cannot stack its own thirds; each of its notes gets
// the triad of scale notes a third and a fifth above it where there is one
// (major, else minor, else diminished, else augmented), and no seventh chord.

#include <string>
#include <vector>

#include "model/Database.h"
#include "model/KeyPattern.h"
#include "model/Spelling.h"

namespace tonalix {

struct DegreeChord {
  SpelledNote Root;
  int RootKey = 1;                 // the root as a key number, 1..12
  std::vector<SpelledNote> Notes;  // root, third, fifth (, seventh)
  std::vector<int> Semitones;      // each note above the root: 0, 3 or 4, ... (ascending)
  std::vector<int> Steps;          // each note's letter above the root's letter: 0, 2, 4 (, 6)
  PitchMask Mask = 0;              // its pitch classes (bit 0 = C)
  // The chord in root position in the keyboard frame of the key computation:
  // 36 positions, the root at position RootKey. It is what the selection
  // (RootKey, Entry, inversion 0) lights when the entry has these notes in
  // this order.
  KeyPattern Keys;
  // The first entry of the chord table (1-based) that has exactly these
  // pitch classes at RootKey; 0 when none has.
  int Entry = 0;
};

struct ScaleDegree {
  int Number = 1;          // 1..n, the note's place in the scale
  SpelledNote Note;
  int Step = 0;            // letter above the scale root's letter; the numeral is Step + 1
  int Accidental = 0;      // against the same degree of the major scale on the root, -2..+2
  bool HasTriad = false;
  DegreeChord Triad;
  bool HasSeventh = false;
  DegreeChord Seventh;
};

struct ScaleChordTable {
  SpelledScale Scale;      // the scale spelled from its root
  bool Heptatonic = false; // false: triads only, where the scale holds them
  std::vector<ScaleDegree> Degrees;
};

// The chords of the scale of pitch classes `relative` (bit 0 = the root) on
// root 1..12 (a root outside reads as 1), named from `chords`.
ScaleChordTable ChordsOfScale(PitchMask relative, int root, const Table& chords);
// The same for an entry's 24-position pattern.
ScaleChordTable ChordsOfScale(const std::string& scaleKeys, int root, const Table& chords);

// The degree's numeral for its triad (seventh false) or its seventh chord:
// "bIII+", "viiø7". Spoken is the screen form (a screen reader reads the
// signs).
std::string RomanNumeral(const ScaleDegree& degree, bool seventh, TextForm form);

// A short symbol for a chord by its intervals: triads "maj", "min", "dim",
// "aug"; sevenths "maj7", "7", "m7", "m7b5", "dim7", "m(maj7)", "maj7#5",
// "7#5", "7b5", ...; any other chord lists its intervals: "(bb3 b5)".
// Spoken is the screen form.
std::string ChordSymbol(const DegreeChord& chord, TextForm form);

// The chord's name: its root and the entry's name ("Eb Major") when the
// table has such an entry, else its root and its symbol ("D dim"). German
// root names for `language` other than 1.
std::string DegreeChordName(const DegreeChord& chord, const Table& chords, int language, TextForm form);

}  // namespace tonalix
