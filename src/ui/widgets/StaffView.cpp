/*
 * Draws a chord on two staves. setNotes has LayOutChord turn the notes into staff places and
 * columns, placeColumns turns the columns into x coordinates, and paintEvent, headCentre and
 * signLeft read the result. The x coordinates depend on the notes, the font and the widget's
 * width, so placeColumns has to run after a change to any of them and before the repaint. Without
 * a usable font the geometry still works with substitute widths, but only lines are painted.
 */
#include "ui/widgets/StaffView.h"

#include <QPainter>
#include <algorithm>

#include "ui/widgets/MusicFont.h"

namespace tonalix::ui {
namespace {

constexpr double S = StaffView::Space;
constexpr double TrebleTop = 30;                 // the F5 line
// Four spaces of the treble staff and five between the staves make nine: 30 + 72 = 102.
constexpr double BassTop = TrebleTop + 9 * S;    // the A3 line: five spaces between the staves
constexpr double LeftX = 20;                     // the system's left line, the brace left of it
constexpr double Margin = 10;                    // right of the staff lines' end
constexpr double ClefX = LeftX + 0.6 * S;
constexpr double LedgerOver = 0.35 * S;          // a ledger line beyond the head, each side
constexpr double SignGap = 0.2 * S;              // between the columns of accidentals
constexpr double HeadWidthWithoutFont = 1.3 * S;
const QColor Ink(0, 0, 0);
const QColor Paper(255, 255, 255);

}  // namespace

StaffView::StaffView(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void StaffView::setMusicFont(const MusicFont* font) {
  // Only the pointer is kept, so the font has to live as long as the view uses it.
  font_ = font;
  placeColumns();
  update();
}

bool StaffView::drawsGlyphs() const { return font_ != nullptr && font_->usable(); }

void StaffView::setNotes(const std::vector<SpelledNote>& notes) {
  if (notes == notes_) return;
  notes_ = notes;
  layout_ = LayOutChord(notes_);
  placeColumns();
  update();
}

double StaffView::PlaceY(StaffKind staff, int place) {
  // Place 0 is the middle line and each step is half a space, upwards for positive places while y
  // grows downwards. Treble place 4 gives 30, 0 gives 46, -4 gives 62; place 6, the first ledger
  // line above, gives 22.
  return (staff == StaffKind::Treble ? TrebleTop : BassTop) + (4 - place) * S / 2;
}

double StaffView::headWidth() const {
  return drawsGlyphs() ? font_->advance(MusicFont::Head) * S : HeadWidthWithoutFont;
}

QPointF StaffView::headCentre(std::size_t i) const {
  if (i >= layout_.Notes.size()) return {};
  const StaffNote& n = layout_.Notes[i];
  return {headsX_ + n.Column * headWidth() + headWidth() / 2, PlaceY(n.Staff, n.Place)};
}

double StaffView::signLeft(std::size_t i) const {
  // Returns 0 both for an index out of range and for a note without an accidental, so callers
  // check HasSign first.
  if (i >= layout_.Notes.size() || !layout_.Notes[i].HasSign) return 0;
  const std::size_t c = static_cast<std::size_t>(layout_.Notes[i].SignColumn);
  if (c >= signColumnX_.size()) return 0;
  // Right-aligned in its column.
  const double width = drawsGlyphs() ? font_->advance(MusicFont::SignGlyph(layout_.Notes[i].Sign)) * S : 0;
  // Column 0 is nearest the heads and higher columns go left. This must mirror the spacing in
  // placeColumns, so that the widest sign of a column starts exactly at its signColumnX_.
  const double columnRight = (c == 0 ? headsX_ - LedgerOver - SignGap : signColumnX_[c - 1] - SignGap);
  return columnRight - width;
}

void StaffView::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  placeColumns();
}

void StaffView::placeColumns() {
  // The accidental columns' widths: the widest sign in each.
  std::vector<double> widths(static_cast<std::size_t>(layout_.SignColumns), 0.0);
  if (drawsGlyphs())
    for (const StaffNote& n : layout_.Notes)
      if (n.HasSign) {
        // Relies on the layout keeping SignColumn below SignColumns, the size of this vector.
        double& w = widths[static_cast<std::size_t>(n.SignColumn)];
        w = std::max(w, font_->advance(MusicFont::SignGlyph(n.Sign)) * S);
      }
  double signs = 0;
  for (double w : widths) signs += w + SignGap;
  // The overhang of a ledger line separates the signs from the heads once, however many columns
  // there are. One column 8 pixels wide takes 8 + 1.6 + 2.8 = 12.4.
  if (!widths.empty()) signs += LedgerOver;
  // An empty chord counts as one column, so headsX_ stays meaningful.
  const double heads = std::max(1, layout_.Columns) * headWidth();
  // The chord stands in the middle of what the clefs leave free.
  const double clefs = drawsGlyphs() ? std::max(font_->advance(MusicFont::GClef), font_->advance(MusicFont::FClef)) * S
                                     : 2.6 * S;
  const double from = ClefX + clefs + 1.5 * S;
  const double to = width() - Margin - S;
  const double block = signs + heads;
  // headsX_ is the left edge of the heads, so the signs' width is added after centring. With 200
  // pixels free and a block of 60, the block starts 70 after `from`. In a widget too narrow for
  // it, the block starts at `from` and runs over on the right rather than into the clefs.
  headsX_ = from + std::max(0.0, (to - from - block) / 2) + signs;
  signColumnX_.assign(widths.size(), 0.0);
  double right = headsX_ - LedgerOver;
  for (std::size_t c = 0; c < widths.size(); ++c) {
    right -= SignGap + widths[c];
    signColumnX_[c] = right;
  }
}

void StaffView::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  QPainter p(this);
  const QRect inside = contentsRect();
  p.fillRect(inside, Paper);
  // Keeps whatever runs past the contents from painting over the frame.
  p.setClipRect(inside);

  // The staff lines and the system's left line, on whole pixels.
  p.setPen(QPen(Ink, 1.0));
  const double right = width() - Margin;
  for (StaffKind staff : {StaffKind::Treble, StaffKind::Bass})
    for (int place = -4; place <= 4; place += 2) {
      // The half pixel puts the pen's centre in the middle of a pixel row: y 30 becomes 30.5 and
      // fills row 30 alone.
      const double y = PlaceY(staff, place) + 0.5;
      p.drawLine(QPointF(LeftX, y), QPointF(right, y));
    }
  p.drawLine(QPointF(LeftX + 0.5, PlaceY(StaffKind::Treble, 4) + 0.5), QPointF(LeftX + 0.5, PlaceY(StaffKind::Bass, -4) + 0.5));
  if (!drawsGlyphs()) return;

  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(Ink);
  auto glyph = [&](MusicFont::Glyph g, double x, double y) {
    p.save();
    // The same half pixel as the staff lines, so that heads and clefs sit centred on them.
    p.translate(x, y + 0.5);
    p.scale(S, S);
    p.drawPath(font_->path(g));
    p.restore();
  };
  // The brace joins the two staves into one system.
  const double top = PlaceY(StaffKind::Treble, 4);
  const double bottom = PlaceY(StaffKind::Bass, -4) + 1;
  // From 30 to 135, the extra pixel being the bottom line's thickness: 105 / 8 = 13.125 spaces.
  // The height is the same at every paint, which lets Brace answer from its stored outline.
  const QPainterPath brace = font_->Brace((bottom - top) / S);
  if (!brace.isEmpty()) {
    p.save();
    p.translate(LeftX - 2, top);
    p.scale(S, S);
    p.drawPath(brace);
    p.restore();
  }
  // The clefs' origins are their reference lines: the G line is the second from below (place -2),
  // the F line the second from above (place 2).
  glyph(MusicFont::GClef, ClefX, PlaceY(StaffKind::Treble, -2));
  glyph(MusicFont::FClef, ClefX, PlaceY(StaffKind::Bass, 2));

  const double hw = headWidth();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(Ink, 1.0));
  for (const LedgerLine& l : layout_.Ledgers) {
    const double y = PlaceY(l.Staff, l.Place) + 0.5;
    // LastColumn + 1 is the right edge of the last head column. A line under one head 10.4 wide
    // measures 10.4 + 2 * 2.8 = 16 pixels.
    p.drawLine(QPointF(headsX_ + l.FirstColumn * hw - LedgerOver, y), QPointF(headsX_ + (l.LastColumn + 1) * hw + LedgerOver, y));
  }
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  for (std::size_t i = 0; i < layout_.Notes.size(); ++i) {
    const StaffNote& n = layout_.Notes[i];
    const QPointF c = headCentre(i);
    // headCentre returns the middle of the head, while the glyph's origin is at its left edge.
    glyph(MusicFont::Head, c.x() - hw / 2, c.y());
    if (n.HasSign) glyph(MusicFont::SignGlyph(n.Sign), signLeft(i), c.y());
  }
}

}  // namespace tonalix::ui
