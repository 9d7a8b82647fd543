#pragma once
// The texts that name notes and roots, as the two spelling options ask:
// by key (AppState::SpellByKey) instead of sharps, and the bass named after
// an auto-found chord (AppState::NameTheBass). With both options off every
// function here gives exactly the text of the function it stands beside
// (AutoFindChord, SlotGetHint, MemInhalt, the note-name table), in the
// File form byte for byte and in the Screen form as its UTF-8.
//
// Screen and Spoken texts are UTF-8 (names from the database converted from
// Windows-1252); File texts are Windows-1252.

#include <string>
#include <vector>

#include "model/AppState.h"
#include "model/Solve.h"
#include "model/Spelling.h"

namespace tonalix {

struct SpellingOptions {
  bool ByKey = false;        // spell by key instead of with sharps
  bool NameTheBass = false;  // "C Major/E" when the lowest lit key is not the root
};
inline SpellingOptions SpellingOf(const AppState& s) { return {s.SpellByKey, s.NameTheBass}; }

// The twelve roots by key (index 0 = root 1 = C): "C", "Db", "D", "Eb" ...
// in files, "D♭" ... on the screen, "D flat" spoken; German "Des", "Es",
// "Fis", "As", "B", "H" in every form. Each name differs from the others,
// so a name maps back to its root (HighestNoteNumber).
const NoteNameTable& ByKeyRootNames(int language, TextForm form);
// The root names the program shows: by key when SpellByKey is on, else the
// state's NoteNames (which read the same in every form).
const NoteNameTable& RootNames(const AppState& s, TextForm form);

// Auto-find, spelled: the format and the 255-character cut of AutoFindChord
// ("C Major / E Minor"), each root named by key as its chord spells it
// (C# Minor, Db Major) when options.ByKey; with options.NameTheBass each name
// whose root is not the lowest lit key's pitch class gets "/" and the bass
// (E G C: "C Major/E"), the bass spelled as the chord spells it (by key) or
// from `names` (sharps). `names` are the state's NoteNames, used when the
// text is not spelled by key. Characters are counted in the text's form.
std::string AutoFindText(const KeyPattern& pressedKeys, const Table& chords, const NoteNameTable& names,
                         int language, SpellingOptions options, TextForm form);
// The same from the state: its lit keys, active chords, note names, language
// and options.
std::string AutoFindText(const AppState& s, TextForm form);

// The memory window's Get hint and the play-order dialog's line for slot
// 1..8 (SlotGetHint, MemInhalt) with the root named by the state's
// spelling: by key as the slot's chord or scale spells it.
std::string SlotGetHintText(const AppState& s, int slot, TextForm form);
std::string MemInhaltText(const AppState& s, int slot, TextForm form);

// A solve tree line's text for the screen (UTF-8): a root line (level 2) of
// a tree built with RootNames(s, TextForm::File) named by
// RootNames(s, TextForm::Screen); every other line its text as it is.
std::string SolveLineScreenText(const AppState& s, const SolveLine& line);

// The lit keys 1..36 as notes with their octaves (position 1 = C3), lowest
// first. By key: spelled as the selection spells them when the keys come
// from it, else as the first chord auto-find names spells them, else as the
// first scale of exactly those pitch classes does, else each by its key's
// name (C, Db, D, Eb, E, F, F#, G, Ab, A, Bb, B). Not by key: with sharps.
std::vector<SpelledNote> SpellPressedKeys(const AppState& s);

}  // namespace tonalix
