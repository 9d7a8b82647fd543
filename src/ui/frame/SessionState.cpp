#include "ui/frame/SessionState.h"

#include "model/Keys.h"
#include "model/NoteNames.h"

namespace tonalix::ui {

SessionState::SessionState(QObject* parent) : QObject(parent) {}

void SessionState::SelectionChanged() {
  PressedKeysBerechnen(state_);
  UpdateDisplay();
}

void SessionState::UpdateDisplay() {
  // The one change of the state: in chord mode the inversion may not exceed
  // what the lit keys allow. Then every window shows the state.
  LowerInversionToLitKeys(state_);
  emit selectionChanged();
}

void SessionState::LitKeysChanged() { emit litKeysChanged(); }

void SessionState::BlinkPhaseChanged() { emit blinkPhaseChanged(); }

void SessionState::RefillList() { emit listRefillRequested(); }

void SessionState::HighlightListRow(int row) { emit listRowHighlightRequested(row); }

void SessionState::SlotsChanged() { emit slotsChanged(); }

void SessionState::WindowStatesChanged() { emit windowStatesChanged(); }

void SessionState::OptionsChanged() {
  state_.BlinkPhase = true;
  emit optionsChanged();
  UpdateDisplay();
}

void SessionState::TablesEdited() {
  StoreActiveTables(state_);
  emit tablesEdited();
  RefillList();
  // The slots' descriptions name entries of the tables just edited.
  SlotsChanged();
  SelectionChanged();
}

void SessionState::ChangeLanguage(std::uint8_t language) {
  // 1. The language; 2. with it the help file (HelpFileName).
  state_.Language = language == LanguageEnglish ? LanguageEnglish : LanguageGerman;
  // 3. Its tables become the active ones; the selected numbers stay.
  ActivateLanguageTables(state_, state_.Language);
  // 4. The list window shows them.
  RefillList();
  // 5. Note name 12, then the slots' descriptions, which name notes.
  setNoteNamesLanguage(state_.NoteNames, state_.Language);
  SlotsChanged();
  // 6. The texts of every window, in the text table's order.
  emit languageChanged(state_.Language);
}

void SessionState::SoundingKeysChanged(const KeyPattern& keys, int slot) {
  if (keys == soundingKeys_ && slot == playingSlot_) return;
  soundingKeys_ = keys;
  playingSlot_ = slot;
  emit soundingKeysChanged(soundingKeys_, playingSlot_);
}

}  // namespace tonalix::ui
