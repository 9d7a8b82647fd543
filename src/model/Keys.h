#pragma once
// The keys to light for a selection, and the display rules that follow it.

#include "model/AppState.h"

namespace tonalix {

// Pure key computation: the 63-character keyboard-frame pattern for an entry's
// 24-position `entryKeys` at `root` (1..12), in `mode` (ChordMode/ScaleMode)
// with `inversion` (0..5, -1 automatic; chord mode only). Values out of range
// never read or write outside the pattern.
KeyPattern ComputeKeysToLight(const std::string& entryKeys, int root, int mode, int inversion);

// Sets PressedKeys from the current selection and the active tables and sets
// PatternFromSelection. A selected index outside 1..count lights nothing.
void PressedKeysBerechnen(AppState& s);

// The inversion rules of the display refresh, chord mode: the number of lit
// keys among positions 1..36, whether inversion button k (0..5) is enabled,
// and the lowering of SelectedInversion to (lit - 1) when it is larger.
int LitKeyCount(const AppState& s);
bool InversionButtonEnabled(const AppState& s, int k);
void LowerInversionToLitKeys(AppState& s);
// The automatic-inversion button: enabled in chord mode, disabled in scale mode.
bool AutomaticInversionButtonEnabled(const AppState& s);

// The active tables: activate the stored tables of `language` (all 80 slots
// and the count, note name 12 follows), and store the active tables back into
// the current language's tables (after the database editor closes).
void ActivateLanguageTables(AppState& s, std::uint8_t language);
void StoreActiveTables(AppState& s);

}  // namespace tonalix
