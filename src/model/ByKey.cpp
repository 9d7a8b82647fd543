/*
 * Names notes and roots for the auto-find line, the memory slots, the solve tree and the lit keys,
 * taking each name from a table of twelve or from a spelling worked out for one chord or scale.
 * Names from the database pass through InForm, while spelled notes get their form directly from
 * NoteText. Matching works on 12-bit pitch masks: the lit keys are folded into one octave, moved
 * down by each root in turn and compared with the entries' own masks.
 */
#include "model/ByKey.h"

#include <array>

#include "model/AutoFind.h"
#include "model/Circle.h"
#include "model/Memory.h"
#include "model/PitchMask.h"

namespace tonalix {
namespace {

constexpr std::size_t AutoFindMaxLength = 255;

std::string InForm(const std::string& cp1252, TextForm form) {
  return form == TextForm::File ? cp1252 : Cp1252ToUtf8(cp1252);
}

// The numbers must follow the order of `forms` in ByKeyRootNames, because they index the tables
// built from it.
int FormIndex(TextForm form) { return form == TextForm::Screen ? 0 : form == TextForm::File ? 1 : 2; }

// Pitch class 0..11 of the lowest lit key among 1..36, -1 when none is lit.
int LowestLitPitchClass(const KeyPattern& keys) {
  for (int p = 1; p <= KeyboardKeys; ++p)
    if (isLit(keys, p)) return (p - 1) % 12;
  return -1;
}

// The note of pitch class `pc` with sharps, as NoteNames names it.
SpelledNote WithSharps(int pc) {
  static constexpr std::array<int, 12> Letter{0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
  // The accidental is what remains after the natural letter: pitch class 1 has letter 0 (C), so 1
  // - 0 = 1, one sharp.
  const int letter = Letter[static_cast<std::size_t>(pc)];
  return SpelledNote{letter, pc - NaturalPitchClass(letter), NoOctave};
}

using PitchSpelling = std::array<SpelledNote, 12>;

// Overwrites only the pitch classes that occur in `notes`; the others keep what `out` already
// holds, so the caller fills all twelve first.
void Take(PitchSpelling& out, const std::vector<SpelledNote>& notes) {
  for (const SpelledNote& n : notes) out[static_cast<std::size_t>(n.pitchClass())] = n;
}

// Whether the lit keys came from the selection and the selection names an
// entry; its spelling is then the one the selection shows.
bool SpellFromSelection(const AppState& s, PitchSpelling& out) {
  if (!s.PatternFromSelection) return false;
  if (s.KeyMode == ScaleMode) {
    const DatabaseEntry* e = s.ActiveScales().entry(s.SelectedScale);
    if (e == nullptr) return false;
    Take(out, SpellScaleAt(e->Keys.mask(), s.SelectedKey).Notes);
    return true;
  }
  const DatabaseEntry* e = s.ActiveChords().entry(s.SelectedChord);
  if (e == nullptr) return false;
  Take(out, ChordNotes(SpellChordAt(e->Keys, s.SelectedKey)));
  return true;
}

// The first entry of `table` (root-major, table order) that is exactly the
// lit pitch classes: its root 1..12 and the entry, or a null entry.
std::pair<int, const DatabaseEntry*> FirstExact(PitchMask lit, const Table& table) {
  // Same order as AutoFindChord, so for the chord table the entry found is the one auto-find names
  // first.
  for (int r = 0; r < 12; ++r) {
    const PitchMask u = rotateDown(lit, r);
    for (int j = 0; j < table.validCount(); ++j) {
      const DatabaseEntry& e = table.Entries[static_cast<std::size_t>(j)];
      if (e.Keys.mask() != 0 && e.Keys.mask() == u) return {r + 1, &e};
    }
  }
  return {0, nullptr};
}

// The texts around a slot's root with the root named by the state's
// spelling.
std::string SlotText(const AppState& s, int slot, const SlotTextParts& parts, TextForm form) {
  // Root 0 means there is no root to name: Before is then the whole text and After is not read.
  if (parts.Root == 0) return InForm(parts.Before, form);
  std::string root;
  if (!s.SpellByKey) {
    root = InForm(noteName(s.NoteNames, parts.Root), form);
  } else {
    const SlotReading r = ReadSlot(s, slot);
    // The slot's entry may be null; the mask then falls back to 0 and the root is still named from
    // its number.
    const PitchMask m = r.Entry != nullptr ? r.Entry->Keys.mask() : 0;
    root = NoteText(r.Mode == ScaleMode ? ScaleRoot(m, parts.Root) : ChordRoot(m, parts.Root), s.Language, form);
  }
  return InForm(parts.Before, form) + root + InForm(parts.After, form);
}

}  // namespace

const NoteNameTable& ByKeyRootNames(int language, TextForm form) {
  // [language: English, German][form: screen, file, spoken]
  static const std::array<std::array<NoteNameTable, 3>, 2> tables = [] {
    std::array<std::array<NoteNameTable, 3>, 2> t;
    constexpr std::array<TextForm, 3> forms{TextForm::Screen, TextForm::File, TextForm::Spoken};
    for (int l = 0; l < 2; ++l)
      for (std::size_t f = 0; f < 3; ++f)
        for (int r = 1; r <= 12; ++r)
          t[static_cast<std::size_t>(l)][f][static_cast<std::size_t>(r - 1)] =
              NoteText(KeyRoot(r), l == 0 ? LanguageEnglish : LanguageGerman, forms[f]);
    return t;
  }();
  return tables[language == LanguageEnglish ? 0 : 1][static_cast<std::size_t>(FormIndex(form))];
}

const NoteNameTable& RootNames(const AppState& s, TextForm form) {
  return s.SpellByKey ? ByKeyRootNames(s.Language, form) : s.NoteNames;
}

std::string AutoFindText(const KeyPattern& pressedKeys, const Table& chords, const NoteNameTable& names,
                         int language, SpellingOptions options, TextForm form) {
  if (!options.ByKey && !options.NameTheBass) return InForm(AutoFindChord(pressedKeys, chords, names), form);

  const PitchMask lit = foldKeyboard(pressedKeys);
  if (lit == 0) return {};
  const int bass = LowestLitPitchClass(pressedKeys);
  std::string out;
  // A UTF-8 character takes at most 4 bytes, so 4 * 255 = 1020 bytes already hold 255 characters,
  // and later roots could only add text that the final cut removes. The test runs once per root,
  // so the matches of a root already begun are all appended.
  for (int r = 0; r < 12 && out.size() < 4 * AutoFindMaxLength; ++r) {
    const PitchMask u = rotateDown(lit, r);
    for (int j = 0; j < chords.validCount(); ++j) {
      const DatabaseEntry& e = chords.Entries[static_cast<std::size_t>(j)];
      if (e.Keys.mask() == 0 || e.Keys.mask() != u) continue;
      if (!out.empty()) out += " / ";
      SpelledChord spelled;
      if (options.ByKey) {
        spelled = SpellChordAt(e.Keys, r + 1);
        out += NoteText(spelled.Root, language, form);
      } else {
        out += InForm(noteName(names, r + 1), form);
      }
      out += ' ';
      out += InForm(e.Name, form);
      // Both are pitch classes 0..11: E G C has bass 4 and matches C Major at r = 0, which adds
      // "/E"; with C lowest nothing is added.
      if (options.NameTheBass && bass != r) {
        out += '/';
        if (!options.ByKey) {
          out += InForm(noteName(names, bass + 1), form);
        } else {
          // The match is exact, so the bass is one of the chord's notes; the
          // key's name would stand in for it otherwise.
          SpelledNote note = KeyRoot(bass + 1);
          for (const ChordTone& t : spelled.Tones)
            if (t.Note.pitchClass() == bass) note = t.Note;
          out += NoteText(note, language, form);
        }
      }
    }
  }
  return CutToCharacters(std::move(out), AutoFindMaxLength, form);
}

std::string AutoFindText(const AppState& s, TextForm form) {
  return AutoFindText(s.PressedKeys, s.ActiveChords(), s.NoteNames, s.Language, SpellingOf(s), form);
}

std::string SlotGetHintText(const AppState& s, int slot, TextForm form) {
  return SlotText(s, slot, SlotGetHintParts(s, slot), form);
}

std::string MemInhaltText(const AppState& s, int slot, TextForm form) {
  return SlotText(s, slot, MemInhaltParts(s, slot), form);
}

std::string SolveLineScreenText(const AppState& s, const SolveLine& line) {
  if (line.Level == 2 && s.SpellByKey && line.Text.size() > 1) {
    // The root name stands behind one leading character, so the lookup skips it and reads the File
    // table the tree was built with: "Db" gives 2, and entry 1 of the Screen table is returned
    // after a blank. A name not found falls through to the plain conversion.
    const int n = HighestNoteNumber(ByKeyRootNames(s.Language, TextForm::File), line.Text.substr(1));
    if (n != 0) return " " + ByKeyRootNames(s.Language, TextForm::Screen)[static_cast<std::size_t>(n - 1)];
  }
  return Cp1252ToUtf8(line.Text);
}

std::vector<SpelledNote> SpellPressedKeys(const AppState& s) {
  PitchSpelling spelling;
  for (int pc = 0; pc < 12; ++pc)
    spelling[static_cast<std::size_t>(pc)] = s.SpellByKey ? KeyRoot(pc + 1) : WithSharps(pc);
  // SpellFromSelection writes into `spelling` when it succeeds, so the search runs only when it
  // fails. Chords are tried before scales, and with no match the key names set above remain.
  if (s.SpellByKey && !SpellFromSelection(s, spelling)) {
    const PitchMask lit = foldKeyboard(s.PressedKeys);
    if (const auto [root, chord] = FirstExact(lit, s.ActiveChords()); chord != nullptr) {
      Take(spelling, ChordNotes(SpellChordAt(chord->Keys, root)));
    } else if (const auto [sroot, scale] = FirstExact(lit, s.ActiveScales()); scale != nullptr) {
      Take(spelling, SpellScaleAt(scale->Keys.mask(), sroot).Notes);
    }
  }
  std::vector<SpelledNote> out;
  for (int p = 1; p <= KeyboardKeys; ++p) {
    if (!isLit(s.PressedKeys, p)) continue;
    // Keys an octave apart share one spelling and differ in the octave taken from the MIDI number:
    // positions 1 and 13 both read entry 0.
    out.push_back(WithOctaveFor(spelling[static_cast<std::size_t>((p - 1) % 12)], MidiOfPosition(p)));
  }
  return out;
}

}  // namespace tonalix
