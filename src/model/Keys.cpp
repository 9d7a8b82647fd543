#include "model/Keys.h"

#include <algorithm>

namespace tonalix {

// How out-of-range values (a hand-edited data file, a stale index) are
// treated, so that no position outside the 63-key pattern and no entry outside
// the table is ever touched:
//
// - root outside 1..12: nothing is lit (63 dark keys).
// - entry index outside 1..count: nothing is lit (Table::entry gives nullptr).
// - entry keys: only the first 24 characters are read; characters beyond the
//   end of a shorter text count as dark, and only '1' lights a key.
// - mode: 0 is scale mode, every other value chord mode (the list window shows
//   chords for any mode other than 0 as well).
// - inversion < 0: automatic, whatever the negative value.
// - inversion >= 0: applied as given, also above 5, so a larger value keeps
//   cycling the lowest key upward. A step whose key would land past position
//   63 ends the inversion there (the key stays where it is). That can only
//   happen once every lit key is above position 51, far off the keyboard, so
//   the keys shown are never affected (a single-key entry reaches it within
//   five steps). The loop is also capped at 127 steps, the largest stored
//   inversion.
KeyPattern ComputeKeysToLight(const std::string& entryKeys, int root, int mode, int inversion) {
  KeyPattern keys(ComputedPatternLength, '0');
  if (root < 1 || root > 12) return keys;

  const int n = static_cast<int>(std::min<std::size_t>(entryKeys.size(), EntryKeys));
  for (int i = 0; i < n; ++i) {
    if (entryKeys[static_cast<std::size_t>(i)] == '1') keys[static_cast<std::size_t>(root - 1 + i)] = '1';
  }
  if (mode == ScaleMode) return keys;

  if (inversion < 0) {
    // Fold everything down into the lowest octave; keys an octave apart merge.
    for (int p = 12; p < 36; ++p) {
      if (keys[static_cast<std::size_t>(p)] == '1') {
        keys[static_cast<std::size_t>(p)] = '0';
        keys[static_cast<std::size_t>(p % 12)] = '1';
      }
    }
    return keys;
  }

  const int steps = std::min(inversion, 127);
  for (int step = 0; step < steps; ++step) {
    // Lowest lit key anywhere in the pattern (0-based).
    int j = -1;
    for (int p = 0; p < ComputedPatternLength; ++p) {
      if (keys[static_cast<std::size_t>(p)] == '1') { j = p; break; }
    }
    if (j < 0) break;  // nothing lit: nothing to invert
    // Highest lit key on the keyboard, or the first key when none is lit there.
    int a = 0;
    for (int p = KeyboardKeys - 1; p >= 0; --p) {
      if (keys[static_cast<std::size_t>(p)] == '1') { a = p; break; }
    }
    // A span of an octave or more moves the lowest key up two octaves.
    const int target = j + (a - j >= 12 ? 24 : 12);
    if (target >= ComputedPatternLength) break;
    keys[static_cast<std::size_t>(j)] = '0';
    keys[static_cast<std::size_t>(target)] = '1';
  }
  return keys;
}

void PressedKeysBerechnen(AppState& s) {
  s.PatternFromSelection = true;
  const bool chords = s.KeyMode != ScaleMode;
  const DatabaseEntry* e = chords ? s.ActiveChords().entry(s.SelectedChord)
                                  : s.ActiveScales().entry(s.SelectedScale);
  if (e == nullptr) {
    s.PressedKeys.assign(ComputedPatternLength, '0');
    return;
  }
  s.PressedKeys = ComputeKeysToLight(e->Keys, s.SelectedKey, chords ? ChordMode : ScaleMode,
                                     s.SelectedInversion);
}

int LitKeyCount(const AppState& s) { return countLit(s.PressedKeys, 1, KeyboardKeys); }

bool InversionButtonEnabled(const AppState& s, int k) {
  if (s.KeyMode == ScaleMode || k < 0 || k > 5) return false;
  return LitKeyCount(s) > k;
}

bool AutomaticInversionButtonEnabled(const AppState& s) { return s.KeyMode != ScaleMode; }

// In chord mode the inversion may not exceed what the lit keys allow; the
// automatic value -1 is never lowered and no lit key at all makes it -1.
// A value outside -1..5 (only a hand-edited data file holds one) is brought
// back into that range here as well: below -1 becomes -1 (automatic, which is
// how the key computation already treated it), above 5 becomes at most 5.
void LowerInversionToLitKeys(AppState& s) {
  if (s.KeyMode == ScaleMode) return;
  const int lit = LitKeyCount(s);
  int inv = s.SelectedInversion;
  if (lit < inv + 1) inv = lit - 1;
  inv = std::clamp(inv, static_cast<int>(AutomaticInversion), 5);
  s.SelectedInversion = static_cast<std::int8_t>(inv);
}

void ActivateLanguageTables(AppState& s, std::uint8_t language) {
  s.Language = language;
  const bool english = language == LanguageEnglish;
  s.Db.ActiveChords = english ? s.Db.EnglishChords : s.Db.GermanChords;
  s.Db.ActiveScales = english ? s.Db.EnglishScales : s.Db.GermanScales;
  setNoteNamesLanguage(s.NoteNames, language);
}

void StoreActiveTables(AppState& s) {
  if (s.Language == LanguageEnglish) {
    s.Db.EnglishChords = s.Db.ActiveChords;
    s.Db.EnglishScales = s.Db.ActiveScales;
  } else {
    s.Db.GermanChords = s.Db.ActiveChords;
    s.Db.GermanScales = s.Db.ActiveScales;
  }
}

}  // namespace tonalix
