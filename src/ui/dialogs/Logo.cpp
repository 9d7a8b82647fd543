/*
 * Paints both pictures from rectangles and letter outlines, without image files. Each function
 * fills a pixmap with black, lets DrawKeys add the keyboards and fills an outline that TextPath
 * has centred in a box. QPixmap needs a running QGuiApplication, so neither can be called before
 * one exists.
 */
#include "ui/dialogs/Logo.h"

#include <QFont>
#include <cmath>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "ui/widgets/Controls.h"

namespace tonalix::ui {
namespace {

// Piano keys across `r`: white keys with the black keys of each octave.
void DrawKeys(QPainter& p, const QRectF& r, int whiteKeys) {
  const qreal kw = r.width() / whiteKeys;
  for (int i = 0; i < whiteKeys; ++i) {
    // One pixel narrower than its share, so the background shows through as the line between two
    // keys.
    const QRectF key(r.left() + i * kw, r.top(), kw - 1, r.height());
    p.fillRect(key, QColor(235, 235, 235));
  }
  // Indexed by white key from C: there is no black key after the third and seventh, E and B.
  static const bool blackAfter[7] = {true, true, false, true, true, true, false};
  // Stops before the last white key, so no black key hangs over the right edge.
  for (int i = 0; i < whiteKeys - 1; ++i) {
    if (!blackAfter[i % 7]) continue;
    // Centres the black key on the boundary: with kw = 10 the first one runs from 7 to 13.
    const qreal x = r.left() + (i + 1) * kw - kw * 0.3;
    p.fillRect(QRectF(x, r.top(), kw * 0.6, r.height() * 0.6), QColor(20, 20, 20));
  }
}

QPainterPath TextPath(const QString& text, const QFont& font, const QRectF& box) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  // Measures the drawn outline, not the font's line height, so the letters look centred. Nothing
  // is shrunk here; text larger than the box spills over evenly on both sides.
  const QRectF b = path.boundingRect();
  return path.translated(box.center() - b.center());
}

}  // namespace

QPixmap RenderLogo(QSize size) {
  QPixmap pm = MakeSharpPixmap(size);
  pm.fill(Qt::black);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal w = size.width();
  const qreal h = size.height();

  // A keyboard near the bottom edge, a fifth of the height, with a margin
  // below it for a caption that may stand close under the picture.
  const qreal margin = std::floor(h * 0.1);
  // For a height of 62 the margin is 6 and the keys 12, which leaves 44 for the title and a font
  // size of 41.
  const qreal keysH = std::max<qreal>(5, std::floor(h * 0.2));
  DrawKeys(p, QRectF(w * 0.08, h - margin - keysH, w * 0.84, keysH), 21);

  QFont title(QStringLiteral("Times New Roman"));
  title.setStyleHint(QFont::Serif);
  title.setBold(true);
  title.setItalic(true);
  title.setPixelSize(static_cast<int>((h - margin - keysH) * 0.95));
  const QRectF textBox(0, 0, w, h - margin - keysH - 1);
  QPainterPath text = TextPath(QStringLiteral("Tonalix"), title, textBox);
  // Shrink the letters when they would be wider than the picture.
  const QRectF tb = text.boundingRect();
  if (tb.width() > w * 0.96) {
    // At width 231 the limit is 221.76; letters 250 wide at size 41 drop to size 36. The cast
    // rounds down, and the path must be rebuilt because it keeps the old size.
    title.setPixelSize(static_cast<int>(title.pixelSize() * (w * 0.96) / tb.width()));
    text = TextPath(QStringLiteral("Tonalix"), title, textBox);
  }
  // The shadow goes first so that the gold letters cover most of it.
  p.fillPath(text.translated(2, 2), QColor(60, 30, 0));
  const QRectF b = text.boundingRect();
  QLinearGradient gold(0, b.top(), 0, b.bottom());
  gold.setColorAt(0.0, QColor(255, 255, 170));
  gold.setColorAt(0.5, QColor(255, 200, 0));
  gold.setColorAt(1.0, QColor(255, 120, 0));
  p.fillPath(text, gold);
  p.setPen(QPen(QColor(120, 60, 0), 0.8));
  p.drawPath(text);
  return pm;
}

QPixmap RenderCredits(QSize size) {
  QPixmap pm = MakeSharpPixmap(size);
  pm.fill(Qt::black);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal w = size.width();
  const qreal h = size.height();
  // Two short keyboards framing the subject line.
  DrawKeys(p, QRectF(0, 2, 42, h - 4), 6);
  DrawKeys(p, QRectF(w - 42, 2, 42, h - 4), 6);
  QFont f(QStringLiteral("Arial"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(std::max(8, static_cast<int>(h * 0.6)));
  f.setBold(true);
  // The box leaves 44 pixels on each side, two more than a keyboard takes. The text is not fitted
  // to it, so the picture must be wide enough.
  const QPainterPath text = TextPath(QStringLiteral("chords \u00b7 scales \u00b7 MIDI"), f, QRectF(44, 0, w - 88, h));
  QLinearGradient blue(0, 0, 0, h);
  blue.setColorAt(0.0, QColor(64, 207, 255));
  blue.setColorAt(1.0, QColor(32, 96, 192));
  p.fillPath(text, blue);
  return pm;
}

}  // namespace tonalix::ui
