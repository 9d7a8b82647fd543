#pragma once
// Notes spelled as musicians read them: a letter, an alteration and, where
// wanted, an octave. The rest of the program names a note by its pitch class
// alone (C, C#, D ... from NoteNames); these functions give the spelling by
// key beside it: the roots of the twelve keys by their usual names, a scale
// so that each letter is used once, a chord by its intervals from the root.
//
// The rules, as common harmony textbooks and chord-symbol dictionaries
// write them:
//
// Roots. A chord or scale whose third above the root is minor (it has the
// minor third and not the major one) takes the name of the minor key on its
// root: C, C#, D, Eb, E, F, F#, G, G#, A, Bb, B. Every other one takes the
// name of the major key: C, Db, D, Eb, E, F, F#, G, Ab, A, Bb, B. So C# minor
// and Db major, G# minor and Ab major, as the key signatures have them (F#
// rather than Gb, Eb rather than D#). When the notes would then need double
// flats or sharps, a black key takes its other name if that needs fewer
// (D#dim7 D# F# A C, not Eb Gb Bbb Db; C# altered, not Db Ebb Fb Gbb ...);
// a seven-note scale keeps its key's name with the one double sharp of a
// minor key's raised seventh (G# harmonic minor has F##). A white key is
// always C..B.
//
// Seven-note scales: each letter once, in order from the root (F major has
// Bb, F# major has E#, Eb major is Eb F G Ab Bb C D).
//
// Scales of other sizes cannot use each letter once. Each note is named by
// its interval from the root as one of the degrees that interval can be:
// b3 or #2, #4 or b5, b6 or #5, b7 or #6; the others have one name (b2 2 3 4
// 5 6 7). Of these names the scale takes those that use the fewest letters
// twice, then carry the fewest accidentals (a double one counts as three),
// then are the most usual (the harmonic chromatic scale's b3 #4 b6 b7 before
// #2 and b5, and those before #5 and #6). So minor pentatonic C Eb F G Bb, blues C Eb F F# G Bb,
// augmented C D# E G Ab B (not Eb next to E), whole-half diminished C D Eb F
// Gb Ab A B, whole tone C D E F# Ab Bb but Db Eb F G A B (no Bbb). The
// twelve-note scale is the harmonic chromatic scale: C Db D Eb E F F# G Ab A
// Bb B.
//
// Chords: each note by its interval from the root, read as the chord symbol
// reads it:
//   1 semitone  b9           2  9 (2 in a sus2)
//   3  b3, or #9 when the chord also has the major third (C7#9: C E G Bb D#)
//   4  3        5  4 / 11
//   6  b5 when the chord has no perfect fifth (C7b5: Gb), else #11
//   7  5
//   8  #5 when the chord has neither a perfect nor a diminished fifth
//      (C augmented: G#), else b13 (C7b13: Ab; 7alt: C E Gb Ab Bb Db D#)
//   9  bb7 in a diminished seventh chord (minor third, b5, no other
//      seventh: C E flat G flat B double flat), else 6 / 13
//   10 b7       11 7
// So the fifth's letter goes to one note at most (perfect, else diminished,
// else augmented) and every other degree is one letter.
//
// Text forms. Screen: UTF-8 with the signs "E♭", "F♯", "B𝄫", "E𝄪".
// File: Windows-1252, which has no such signs: "Eb", "F#", "Bbb", "E##".
// Spoken, for screen readers: "E flat 4", "B double flat". In German every
// form uses the German names: B natural is "H", B flat "B", other flats add
// "es" (Des, Ges, Ces, Fes; E flat and A flat are "Es" and "As", B double
// flat "Heses", E and A double flat "Eses" and "Ases"), sharps add "is" (Cis,
// Eis, His; double sharps "isis"), spoken with the octave as "Es 4".
//
// Octaves are scientific pitch: MIDI 60 = C4; the keyboard's position 1 is
// MIDI 48 = C3. The octave follows the letter: B#3 and C4 are the same key.

#include <string>
#include <string_view>
#include <vector>

#include "model/PitchMask.h"

namespace tonalix {

enum class TextForm {
  Screen,  // UTF-8, with the signs ♭ ♯ 𝄫 𝄪
  File,    // Windows-1252: b # bb ##
  Spoken,  // UTF-8, words for screen readers
};

inline constexpr int NoOctave = -100;
inline constexpr int KeyboardFirstMidi = 48;  // keyboard position 1 = C3
inline constexpr int MiddleCMidi = 60;        // C4

// MIDI note of keyboard position 1..; position 1 is C3.
inline int MidiOfPosition(int position) { return KeyboardFirstMidi + position - 1; }

struct SpelledNote {
  int Letter = 0;          // 0 = C, 1 = D, 2 = E, 3 = F, 4 = G, 5 = A, 6 = B
  int Alter = 0;           // -2 .. +2 semitones
  int Octave = NoOctave;   // scientific pitch octave of the letter, or NoOctave

  int pitchClass() const;  // 0 = C .. 11 = B
  bool hasOctave() const { return Octave != NoOctave; }
  bool operator==(const SpelledNote&) const = default;
};

// Pitch class of an unaltered letter 0..6 (C D E F G A B: 0 2 4 5 7 9 11).
int NaturalPitchClass(int letter);

// MIDI note of a note with an octave (the octave follows the letter, so
// B#3 is 60 and Cb4 is 59).
int MidiOf(const SpelledNote& n);
// The note with the octave that makes it sound as `midi`; the pitch class of
// `midi` must be the note's own.
SpelledNote WithOctaveFor(SpelledNote n, int midi);

// The note's name in `form`; `language` 1 is English, any other German. An
// octave, when the note has one, follows the name ("Eb4", "E flat 4", "Es 4").
std::string NoteText(const SpelledNote& n, int language, TextForm form);
// Notes joined by `separator` ("E♭ G B♭", "E flat 4, G 4").
std::string NotesText(const std::vector<SpelledNote>& notes, int language, TextForm form,
                      std::string_view separator);

// The signs of an alteration -2..+2 in a form: "𝄫" "♭" "" "♯" "𝄪" on the
// screen, "bb" "b" "" "#" "##" in files; spoken: " double flat" ... (with
// its leading space).
std::string_view AlterationText(int alter, TextForm form);

// The usual name of the key on root 1..12 (1 = C): C, Db, D, Eb, E, F, F#,
// G, Ab, A, Bb, B. A root outside 1..12 reads as 1.
SpelledNote KeyRoot(int root);
// The name of the minor key on root 1..12: C, C#, D, Eb, E, F, F#, G, G#,
// A, Bb, B.
SpelledNote MinorKeyRoot(int root);
// The other name of a note with one alteration or none, Db <-> C#; a natural
// is returned as it is.
SpelledNote Enharmonic(const SpelledNote& n);

// A pitch class 0..11 written with `letter`: the note, its alteration within
// -2..+2; when that letter cannot reach the pitch class within a double
// alteration, the key root's spelling of it.
SpelledNote SpellWithLetter(int pitchClass, int letter);

// ---- Scales ---------------------------------------------------------------

struct SpelledScale {
  SpelledNote Root;
  std::vector<SpelledNote> Notes;  // ascending from the root, one per pitch class
  std::vector<int> Semitones;      // each note above the root, 0..11
  std::vector<int> Steps;          // each note's letter above the root's letter, 0..6
  bool Heptatonic = false;         // seven notes, each letter once
};

// The root spelling the rules above give a scale of pitch classes
// `relative` (bit 0 = the root) on root 1..12.
SpelledNote ScaleRoot(PitchMask relative, int root);
// The scale of pitch classes `relative` (bit 0 = the root; the root is
// included whether its bit is set or not) spelled from `root`.
SpelledScale SpellScale(PitchMask relative, const SpelledNote& root);
// The same on root 1..12 with the root named by ScaleRoot.
SpelledScale SpellScaleAt(PitchMask relative, int root);

// ---- Chords ---------------------------------------------------------------

struct ChordTone {
  int Semitones = 0;  // above the root, as the entry places it (0..23)
  int Step = 0;       // letter above the root's letter, 0..6
  int Alter = 0;      // against the degree of the major scale: -2..+2
  SpelledNote Note;
};

struct SpelledChord {
  SpelledNote Root;
  std::vector<ChordTone> Tones;  // in the entry's order, from the root up
};

// The root spelling the rules above give a chord of pitch classes `relative`
// (bit 0 = the root) on root 1..12.
SpelledNote ChordRoot(PitchMask relative, int root);
// A chord given as an entry's 24-position pattern (position 1 = the root)
// spelled from `root`. Positions holding anything but '1' are not notes.
SpelledChord SpellChord(const std::string& entryKeys, const SpelledNote& root);
// The same on root 1..12 with the root named by ChordRoot.
SpelledChord SpellChordAt(const std::string& entryKeys, int root);
// A chord given by its pitch classes above the root (bit 0 = the root),
// ascending within one octave.
SpelledChord SpellChordMask(PitchMask relative, const SpelledNote& root);

// The interval of a chord tone as chord symbols name it: "1", "♭3", "5",
// "♭7", "♯9", "11", "𝄫7"; the second, fourth and sixth are "9", "11" and
// "13" above the octave, "2", "4", "6" within it; altered ones are always
// tensions ("♭9", "♯11", "♭13"). Spoken is the screen form.
std::string DegreeText(const ChordTone& tone, TextForm form);

// The chord's notes, root first.
std::vector<SpelledNote> ChordNotes(const SpelledChord& chord);

// ---- Text encodings -------------------------------------------------------

// Windows-1252 bytes as UTF-8 (the five unassigned bytes keep their C1 code
// points), for putting names from the data file into a screen text.
std::string Cp1252ToUtf8(std::string_view bytes);
// `text` cut to its first `maxChars` characters: bytes in Windows-1252,
// code points in UTF-8 (a character is never split).
std::string CutToCharacters(std::string text, std::size_t maxChars, TextForm form);

}  // namespace tonalix
