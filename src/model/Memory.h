#pragma once
// The eight memory slots: storing the selection and the lit keys (Put),
// recalling them (Get) and the two texts that describe a slot.
//
// A slot normally names an entry of the active table by its number CS. When
// it names none (the entry was deleted later, or the data file was edited by
// hand) the slot is read as hand-lit: it describes itself as user keys and
// its Get lights exactly its stored keys, restores its mode, root and
// inversion and leaves the selected entry number as it is. A root outside
// 1..12 reads as 1 (C) and an inversion outside -1..5 as 0, as the data file
// reads them. So neither a description nor a Get ever reads outside a table.

#include <string>

#include "model/AppState.h"

namespace tonalix {

inline constexpr int MemorySlotCount = 8;

// A slot's fields as a description and a Get use them: out-of-range values
// replaced as described above. `Entry` is the named entry of the active
// table, nullptr when CS names none.
struct SlotReading {
  bool Orig = true;           // false also when CS names no entry
  std::uint8_t Mode = ChordMode;
  std::uint8_t Root = 1;
  std::int8_t Inv = 0;
  int CS = 1;                 // as stored
  const DatabaseEntry* Entry = nullptr;
};
SlotReading ReadSlot(const AppState& s, int slot);

// Put into slot 1..8: the selection and the whole lit-key text. A number
// outside 1..8 does nothing.
void StoreInSlot(AppState& s, int slot);

// What the window does after the state steps of a Get.
struct GetOutcome {
  bool Done = false;          // false for a slot number outside 1..8
  bool ModeChanged = false;   // the list must be refilled for the new mode
  bool Recompute = false;     // the keys come from the selection (refresh path 1)
  int ListRow = -1;           // 0-based row to highlight, -1 none
};

// Get of slot 1..8: the state steps (mode, root, inversion, entry number,
// hand-lit keys). When the outcome says Recompute the caller runs the key
// computation (refresh path 1), otherwise only the display refresh; before
// that it refills the list when the mode changed, and after it highlights
// ListRow without the list's click handling.
GetOutcome RecallSlot(AppState& s, int slot);

// The Get button's hint for slot 1..8 in the state's language
// (Windows-1252): "Get C Major, inversion: 0" and the like.
std::string SlotGetHint(const AppState& s, int slot);

// The play-order dialog's line for slot 1..8 (Windows-1252): "3: A Minor".
std::string MemInhalt(const AppState& s, int slot);

// The two texts around the name of the slot's root, so that the root can be
// named in another spelling: the text is Before + the root's name + After.
// Root 0 when the text names no root (a hand-lit slot): Before is all of it.
struct SlotTextParts {
  std::string Before;
  int Root = 0;        // 1..12, or 0
  std::string After;
};
SlotTextParts SlotGetHintParts(const AppState& s, int slot);
SlotTextParts MemInhaltParts(const AppState& s, int slot);

}  // namespace tonalix
