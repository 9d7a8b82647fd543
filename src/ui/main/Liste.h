#pragma once
// The chord and scale list window: the list of the active chords or scales,
// and the Scales and Chords buttons with their LEDs.

#include <QListWidget>
#include <QPushButton>

#include "model/Database.h"
#include "ui/dialogs/ToolWindow.h"
#include "ui/dialogs/WindowContext.h"

namespace tonalix::ui {

class Led;

// The list box of the list window: a click, moving the current row with the
// keyboard while it has the focus, or Return on the highlighted row selects
// the entry; changes made by the program do not.
class ScaleListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit ScaleListBox(QWidget* parent);
  // Runs `f` with the row changes it makes counted as the program's own.
  template <typename F>
  void programmatic(F f) {
    const bool was = programmatic_;
    programmatic_ = true;
    f();
    programmatic_ = was;
  }

 signals:
  void rowChosen();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool programmatic_ = false;
  bool mouseHeld_ = false;
  int rowAtPress_ = -1;
  bool chosenByClick_ = false;
};

class TMF_Liste : public MainToolWindow {
  Q_OBJECT
 public:
  explicit TMF_Liste(WindowContext& context);

  ScaleListBox* LBScales() const { return lbScales_; }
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
  void MoveHighlight(int delta);

  // The LEDs of the two modes.
  void RefreshDisplay() override;

 private:
  void Fill(const Table& table, int selected);
  void SwitchTo(std::uint8_t mode);

  ScaleListBox* lbScales_ = nullptr;
  QPushButton* btnScales_ = nullptr;
  QPushButton* btnChords_ = nullptr;
  Led* ledScales_ = nullptr;
  Led* ledChords_ = nullptr;
};

}  // namespace tonalix::ui
