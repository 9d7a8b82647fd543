#pragma once
// The chord and scale list window: the list of the active chords or scales,
// and the Scales and Chords buttons with their LEDs.

#include <QPushButton>

#include "model/Database.h"
#include "ui/frame/ToolWindow.h"
#include "ui/widgets/EntryListBox.h"
#include "ui/frame/WindowServices.h"

namespace tonalix::ui {

class Led;

class ChordListWindow : public ToolWindow, public LanguageAware {
  Q_OBJECT
 public:
  ChordListWindow(WindowHost& host, SessionState& session, ShortcutCommands& commands);

  EntryListBox* LBScales() const { return lbScales_; }
  QPushButton* BtnScales() const { return btnScales_; }
  QPushButton* BtnChords() const { return btnChords_; }
  Led* LedScales() const { return ledScales_; }
  Led* LedChords() const { return ledChords_; }

  void PutChordsToLBScales();
  void PutScalesToLBScales();
  // The fill for the current KeyMode.
  void FillForMode();
  void LBScalesClick();
  void BtnScalesClick();
  void BtnChordsClick();
  // The arrow-key shortcuts: move the highlight by one row without selecting.
  // `keyTarget` is the control the key press went to: when that is the list
  // itself, its own arrow-key handling moves the row.
  void MoveHighlight(int delta, QWidget* keyTarget = nullptr);
  // Highlights `row` (0-based, -1 none) without choosing it.
  void HighlightRow(int row);

  // The LEDs of the two modes.
  void RefreshDisplay();
  // The LEDs' spoken names follow the language.
  void LanguageChanged(std::uint8_t language) override;

 private:
  void Fill(const Table& table, int selected);
  void SwitchTo(std::uint8_t mode);

  EntryListBox* lbScales_ = nullptr;
  QPushButton* btnScales_ = nullptr;
  QPushButton* btnChords_ = nullptr;
  Led* ledScales_ = nullptr;
  Led* ledChords_ = nullptr;
};

}  // namespace tonalix::ui
