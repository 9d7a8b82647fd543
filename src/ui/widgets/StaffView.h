#pragma once
// The grand staff (treble and bass clef) with a chord of spelled notes: note
// heads, ledger lines and accidentals where LayOutChord places them, drawn
// with the music font as outlines (sharp at any pixel density). Without a
// usable font it draws the staff lines alone and the window says why.

#include <QFrame>
#include <QPointF>
#include <vector>

#include "model/Spelling.h"
#include "model/Staff.h"

namespace tonalix::ui {

class MusicFont;

class StaffView : public QFrame {
  Q_OBJECT
 public:
  explicit StaffView(QWidget* parent = nullptr);

  // The font to draw with; null or not usable: the staff lines alone.
  void setMusicFont(const MusicFont* font);
  const MusicFont* musicFont() const { return font_; }
  bool drawsGlyphs() const;

  // The notes to show (each with its octave); repaints when they change.
  void setNotes(const std::vector<SpelledNote>& notes);
  const StaffLayout& layout() const { return layout_; }

  // Geometry in widget coordinates, for the painting and the tests: one
  // staff space, the y of a place on a staff, the centre of note i's head
  // (i into layout().Notes) and the left edge of its accidental.
  static constexpr double Space = 8.0;
  static double PlaceY(StaffKind staff, int place);
  QPointF headCentre(std::size_t i) const;
  double signLeft(std::size_t i) const;
  double headWidth() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void placeColumns();

  const MusicFont* font_ = nullptr;
  std::vector<SpelledNote> notes_;
  StaffLayout layout_;
  double headsX_ = 0;                // left edge of head column 0
  std::vector<double> signColumnX_;  // left edge of each accidental column
};

}  // namespace tonalix::ui
