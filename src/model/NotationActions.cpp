/*
 * Keeps the scale page in step with the selection and applies clicks on its chords.
 * LightDegreeChord may switch the selection to chord mode; FollowSelection then returns the scale
 * it was given, so the page stays put while its chords are tried. ChordsOfShownScale builds the
 * chords for that scale.
 */
#include "model/NotationActions.h"

namespace tonalix {

ShownScale FollowSelection(const AppState& s, std::optional<ShownScale> shown) {
  if (s.KeyMode == ScaleMode || !shown) return {s.SelectedScale, s.SelectedKey};
  return *shown;
}

std::optional<ScaleChordTable> ChordsOfShownScale(const AppState& s, const ShownScale& shown) {
  const DatabaseEntry* e = s.ActiveScales().entry(shown.Entry);
  // An entry without any keys gives no table either, just like an entry that does not exist.
  if (e == nullptr || e->Keys.mask() == 0) return std::nullopt;
  return ChordsOfScale(e->Keys.str(), shown.Root, s.ActiveChords());
}

LightOutcome LightDegreeChord(AppState& s, const DegreeChord& chord) {
  if (chord.Entry > 0) {
    // Must be read before KeyMode is overwritten below; afterwards it would always be false and
    // the list would not be reported as changed.
    const bool listChanges = s.KeyMode != ChordMode;
    s.SelectedKey = static_cast<std::uint8_t>(chord.RootKey);
    s.KeyMode = ChordMode;
    s.SelectedChord = static_cast<std::int8_t>(chord.Entry);
    s.SelectedInversion = 0;
    return listChanges ? LightOutcome::SelectionAndList : LightOutcome::Selection;
  }
  s.PressedKeys = chord.Keys;
  s.PatternFromSelection = false;
  return LightOutcome::LitKeys;
}

int NoteNamesChoice(const AppState& s) { return s.SpellByKey ? 1 : 0; }

void StoreSpellingChoice(AppState& s, int noteNamesChoice, bool nameTheBass) {
  if (noteNamesChoice == 0 || noteNamesChoice == 1) s.SpellByKey = noteNamesChoice == 1;
  s.NameTheBass = nameTheBass;
}

void SwitchSpellByKey(AppState& s) { s.SpellByKey = !s.SpellByKey; }
void SwitchNameTheBass(AppState& s) { s.NameTheBass = !s.NameTheBass; }

}  // namespace tonalix
