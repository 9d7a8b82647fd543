/*
 * Paints a widget as a row of solid bands that run from one colour to another, and passes mouse
 * events on as signals. The setters repaint only on a real change; paintEvent works out the band
 * edges and asks bandColor for each colour.
 */
#include "ui/widgets/GradientFill.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace tonalix::ui {

GradientFill::GradientFill(QWidget* parent) : QWidget(parent) {
  // The bands cover the whole widget, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void GradientFill::setColors(QColor begin, QColor end) {
  if (begin == begin_ && end == end_) return;
  begin_ = begin;
  end_ = end;
  update();
}

void GradientFill::setDirection(Direction d) {
  if (d == direction_) return;
  direction_ = d;
  update();
}

void GradientFill::setSteps(int steps) {
  steps = std::max(1, steps);
  if (steps == steps_) return;
  steps_ = steps;
  update();
}

QColor GradientFill::bandColor(QColor begin, QColor end, int i, int n) {
  // A single band would otherwise divide by zero below. With four bands, red from 255 to 0 gives
  // 255, 170, 85, 0.
  if (n <= 1) return begin;
  // The first band is the begin colour, the last the end colour.
  auto mix = [&](int a, int b) { return a + (b - a) * i / (n - 1); };
  return QColor(mix(begin.red(), end.red()), mix(begin.green(), end.green()),
                mix(begin.blue(), end.blue()));
}

void GradientFill::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int length = direction_ == Horizontal ? width() : height();
  const int across = direction_ == Horizontal ? height() : width();
  // Never more bands than pixels; each band covers [start, next start).
  const int n = std::max(1, std::min(steps_, std::max(1, length)));
  for (int i = 0; i < n; ++i) {
    // Multiplying before dividing leaves no gaps: length 10 in 3 bands gives 0-3, 3-6 and 6-10.
    // The wider type keeps the product from overflowing.
    const int from = static_cast<int>(static_cast<long long>(length) * i / n);
    const int to = static_cast<int>(static_cast<long long>(length) * (i + 1) / n);
    // Skips the empty band of a widget with zero length.
    if (to <= from) continue;
    const QColor c = bandColor(begin_, end_, i, n);
    if (direction_ == Horizontal)
      p.fillRect(from, 0, to - from, across, c);
    else
      p.fillRect(0, from, across, to - from, c);
  }
}

void GradientFill::mousePressEvent(QMouseEvent* event) {
  // The event belongs to Qt, so a receiver must use the pointer during the signal and not keep it.
  // Accepting afterwards keeps the event from the parent, even if a directly connected receiver
  // ignored it.
  emit mousePressed(event);
  event->accept();
}

void GradientFill::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMoved(event);
  event->accept();
}

void GradientFill::mouseReleaseEvent(QMouseEvent* event) {
  emit mouseReleased(event);
  event->accept();
}

}  // namespace tonalix::ui
