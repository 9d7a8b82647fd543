#pragma once
// The one application state of a run and what changes in it. Every window
// changes the state through a model function and then tells the session what
// it changed; the session runs the model steps that belong to that change and
// announces it, and each window subscribes to what it shows. No window calls
// another.
//
// This is the one place that fixes the order of the two refresh paths: the
// model steps first, then the announcement. The windows' slots run in the
// order they subscribed, which is the order the window registry creates them
// in (root, keyboard, list, memory, auto-find, then the dialogs).

#include <QObject>
#include <cstdint>

#include "model/AppState.h"

namespace tonalix::ui {

class SessionState : public QObject {
  Q_OBJECT
 public:
  explicit SessionState(QObject* parent = nullptr);

  // The state and the database; there is no second copy.
  AppState& State() { return state_; }
  const AppState& State() const { return state_; }

  // Refresh path 1: the selection changed; the keys are computed from it
  // (PressedKeysBerechnen) and the display refreshed.
  void SelectionChanged();
  // The display refresh without computing the keys (UpdateDisplay): in
  // chord mode the inversion is lowered to what the lit keys allow, then
  // every window shows the state (selectionChanged).
  void UpdateDisplay();
  // Refresh path 2: the lit keys changed by hand or from MIDI input; they are
  // shown and named, nothing is recomputed.
  void LitKeysChanged();
  // The LEDs' blink phase changed; the lit keys are drawn again.
  void BlinkPhaseChanged();
  // The list must show the active table of the current mode.
  void RefillList();
  // Highlights row `row` (0-based, -1 none) of the list without choosing it.
  void HighlightListRow(int row);
  // The memory slots' descriptions must be made again (slots, tables or
  // note names changed).
  void SlotsChanged();
  // The visibility flags of the tool windows changed.
  void WindowStatesChanged();
  // After the options dialog: the blink phase starts lit, the options are
  // applied (options changed), the display is refreshed.
  void OptionsChanged();
  // After the database editor: the active tables go back into the current
  // language's tables, the list and the slot descriptions follow, and the
  // keys are computed again.
  void TablesEdited();
  // Switches the language: the language (and with it the help file), its
  // tables as the active ones (the selected numbers stay), the list refill,
  // note name 12, the slot descriptions, then every window's texts
  // (languageChanged). Nothing is recomputed; the caller refreshes.
  void ChangeLanguage(std::uint8_t language);
  // During a playback: the keys sounding now (keys 1..36) and the memory
  // slot whose step plays (1..8, 0 for none); all dark and 0 at its end.
  // Not part of the state that is saved: the lit keys and the LEDs stay as
  // they are.
  void SoundingKeysChanged(const KeyPattern& keys, int slot);
  const KeyPattern& SoundingKeys() const { return soundingKeys_; }
  int PlayingSlot() const { return playingSlot_; }

 signals:
  void selectionChanged();
  void litKeysChanged();
  void blinkPhaseChanged();
  void listRefillRequested();
  void listRowHighlightRequested(int row);
  void slotsChanged();
  void windowStatesChanged();
  void optionsChanged();
  void tablesEdited();
  void languageChanged(std::uint8_t language);
  void soundingKeysChanged(const tonalix::KeyPattern& keys, int slot);

 private:
  AppState state_;
  KeyPattern soundingKeys_ = std::string(KeyboardKeys, '0');
  int playingSlot_ = 0;
};

}  // namespace tonalix::ui
