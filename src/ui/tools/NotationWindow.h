#pragma once
// The notation window: the lit keys on a grand staff with their names below
// it, and on its second page the chords of a scale - the triad and the
// seventh chord on each degree of the selected scale with its Roman numeral -
// each of which lights on a left click and plays on a right click. Two
// buttons with LEDs switch the pages, as the list window's do.

#include <QString>
#include <array>
#include <optional>

#include "model/NotationActions.h"
#include "ui/frame/ToolWindow.h"
#include "ui/frame/WindowServices.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace tonalix {
class PlayRequests;
}

namespace tonalix::ui {

class Led;
class MusicFont;
class StaffView;

class NotationWindow : public ToolWindow, public LanguageAware {
  Q_OBJECT
 public:
  static constexpr QSize ClientSize{360, 222};
  static constexpr int ChordButtons = 14;

  // `font` is the music font to draw with; null: the installed one, looked
  // for when the window is first shown.
  NotationWindow(WindowHost& host, SessionState& session, PlayRequests& play, const MusicFont* font = nullptr);

  StaffView* Staff() const { return staff_; }
  QLabel* LNotes() const { return lNotes_; }
  QLabel* LNoFont() const { return lNoFont_; }
  QLabel* LScale() const { return lScale_; }
  QPushButton* BtnStaff() const { return btnStaff_; }
  QPushButton* BtnDegrees() const { return btnDegrees_; }
  // Chord button k (1 .. ChordButtons): the triads in the left column, the
  // seventh chords in the right one; beyond a scale of seven notes the
  // triads fill both columns.
  QPushButton* ChordButton(int k) const;
  // The chord behind button k, when it shows one.
  const DegreeChord* ChordOf(int k) const;
  bool ShowsDegrees() const;

  // The lit keys on the staff, their names below it, the accessible text.
  void ShowLitKeys();
  // The chords of the scale the page follows (the selected one).
  void ShowScaleChords();
  void BtnStaffClick();
  void BtnDegreesClick();
  // A chord button: lights the chord; with `play` then plays it.
  void ChordClick(int k, bool play);

  void LanguageChanged(std::uint8_t language) override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void showPage(bool degrees);
  void useFont();
  void onSelectionChanged();

  PlayRequests& play_;
  const MusicFont* font_;
  QStackedWidget* pages_ = nullptr;
  StaffView* staff_ = nullptr;
  QLabel* lNotes_ = nullptr;
  QLabel* lNoFont_ = nullptr;
  QLabel* lScale_ = nullptr;
  std::array<QPushButton*, ChordButtons> chordButtons_{};
  // The chords of the shown scale and, per button, its degree's index and
  // whether it shows the seventh chord (index -1: the button is hidden).
  std::optional<ScaleChordTable> table_;
  struct Cell {
    int Degree = -1;
    bool Seventh = false;
  };
  std::array<Cell, ChordButtons> cells_{};
  QPushButton* btnStaff_ = nullptr;
  QPushButton* btnDegrees_ = nullptr;
  Led* ledStaff_ = nullptr;
  Led* ledDegrees_ = nullptr;
  std::optional<ShownScale> shown_;
};

}  // namespace tonalix::ui
