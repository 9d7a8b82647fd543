/*
 * Copies the selection and lit keys into numbered slots and brings them back, or describes a slot
 * as text. Storing writes the state's values as they are; recall and both texts go through
 * ReadSlot, which puts odd values right and looks up the entry in the tables active at that
 * moment. The text functions first build parts around a root number, and Joined then puts in the
 * note name.
 */
#include "model/Memory.h"

namespace tonalix {
namespace {

bool ValidSlot(int slot) { return slot >= 1 && slot <= MemorySlotCount; }

// Does no range check: slot 0 would wrap to a huge index, so ValidSlot must have passed first.
const MemorySlot& Slot(const AppState& s, int slot) { return s.Memory[static_cast<std::size_t>(slot - 1)]; }

// ", inversion: 2", ", automatische Umkehrung"; nothing for a scale.
std::string InversionSuffix(const SlotReading& r, bool english) {
  if (r.Mode == ScaleMode) return {};
  if (r.Inv == AutomaticInversion) return english ? ", automatic inversion" : ", automatische Umkehrung";
  // The int8_t widens to int here, so the text gets a digit and not a character.
  return (english ? ", inversion: " : ", Umkehrung: ") + std::to_string(r.Inv);
}

// Name and suffix after the root: " Major, inversion: 0".
std::string AfterRoot(const AppState& s, const SlotReading& r) {
  // Dereferences Entry, so callers must first rule out an invalid slot and a reading whose Orig is
  // false.
  return " " + r.Entry->Name + InversionSuffix(r, s.Language == LanguageEnglish);
}

std::string Joined(const AppState& s, const SlotTextParts& p) {
  return p.Root == 0 ? p.Before : p.Before + noteName(s.NoteNames, p.Root) + p.After;
}

}  // namespace

SlotReading ReadSlot(const AppState& s, int slot) {
  SlotReading r;
  if (!ValidSlot(slot)) return r;
  const MemorySlot& m = Slot(s, slot);
  r.Mode = m.Mode != ScaleMode ? ChordMode : ScaleMode;
  r.Root = m.Root >= 1 && m.Root <= 12 ? m.Root : 1;
  r.Inv = m.Inv >= AutomaticInversion && m.Inv <= 5 ? m.Inv : 0;
  r.CS = m.CS;
  r.Entry = r.Mode == ChordMode ? s.ActiveChords().entry(m.CS) : s.ActiveScales().entry(m.CS);
  r.Orig = m.Orig && r.Entry != nullptr;
  return r;
}

void StoreInSlot(AppState& s, int slot) {
  if (!ValidSlot(slot)) return;
  MemorySlot& m = s.Memory[static_cast<std::size_t>(slot - 1)];
  m.Orig = s.PatternFromSelection;
  m.Mode = s.KeyMode;
  m.Root = s.SelectedKey;
  m.Inv = s.SelectedInversion;
  m.CS = static_cast<std::uint8_t>(s.KeyMode == ChordMode ? s.SelectedChord : s.SelectedScale);
  m.Keys = s.PressedKeys;
}

GetOutcome RecallSlot(AppState& s, int slot) {
  GetOutcome out;
  if (!ValidSlot(slot)) return out;
  out.Done = true;
  // Read before the state changes; r.Entry points into the active table and is valid only while
  // that table stays unchanged.
  const SlotReading r = ReadSlot(s, slot);
  const std::uint8_t before = s.KeyMode;

  s.KeyMode = r.Mode;
  s.SelectedKey = r.Root;
  s.SelectedInversion = r.Inv;
  // An entry number that names no entry is not taken over.
  if (r.Entry != nullptr) {
    // Only the number for the slot's own mode changes; the other mode's selection survives.
    if (r.Mode == ScaleMode)
      s.SelectedScale = static_cast<std::int8_t>(r.CS);
    else
      s.SelectedChord = static_cast<std::int8_t>(r.CS);
  }
  // With Orig set, PressedKeys still holds the old keys here until the caller recomputes them.
  if (!r.Orig) {
    s.PressedKeys = Slot(s, slot).Keys;
    s.PatternFromSelection = false;
  }
  out.ModeChanged = s.KeyMode != before;
  out.Recompute = r.Orig;

  // Reads the selection after the update: if CS named no entry and chord 5 was selected, row 4 is
  // returned.
  const int selected = s.KeyMode == ScaleMode ? s.SelectedScale : s.SelectedChord;
  const Table& t = s.KeyMode == ScaleMode ? s.ActiveScales() : s.ActiveChords();
  out.ListRow = t.entry(selected) != nullptr ? selected - 1 : -1;
  return out;
}

SlotTextParts SlotGetHintParts(const AppState& s, int slot) {
  const bool english = s.Language == LanguageEnglish;
  const SlotReading r = ReadSlot(s, slot);
  // The slot test is needed as well, because a default reading has Orig true but no Entry.
  if (!ValidSlot(slot) || !r.Orig)
    return {english ? "Get user keys - no selected chord / scale"
                    : "Benutzerdefinierte Tasten - kein ausgew\xE4hlter Akkord / -Skale",
            0, {}};
  return {english ? "Get " : "Laden von ", r.Root, AfterRoot(s, r)};
}

SlotTextParts MemInhaltParts(const AppState& s, int slot) {
  const bool english = s.Language == LanguageEnglish;
  const SlotReading r = ReadSlot(s, slot);
  std::string line = std::to_string(slot) + ": ";
  if (!ValidSlot(slot) || !r.Orig)
    return {line + (english ? "User defined keys - no selected chord / scale"
                            : "Benutzerdefinierte Tastenkombination - kein Originalakkord/-Skale"),
            0, {}};
  return {line, r.Root, AfterRoot(s, r)};
}

std::string SlotGetHint(const AppState& s, int slot) { return Joined(s, SlotGetHintParts(s, slot)); }

std::string MemInhalt(const AppState& s, int slot) { return Joined(s, MemInhaltParts(s, slot)); }

}  // namespace tonalix
