/*
 * Fills its whole rectangle with one colour and passes mouse presses on as a signal, leaving their
 * meaning to the owner.
 */
#include "ui/widgets/Led.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/widgets/Colors.h"
#include "ui/widgets/Spoken.h"

namespace tonalix::ui {

Led::Led(QWidget* parent, QSize size) : QWidget(parent) {
  setFixedSize(size);
  // paintEvent covers every pixel, so Qt need not clear the background first; a paint that left
  // pixels out would show stale content there.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Led::setColor(std::uint32_t bgr) {
  bgr &= 0x00FFFFFF;
  if (bgr == color_) return;
  color_ = bgr;
  update();
}

void Led::setMeaning(const QString& what, bool on, std::uint8_t language) {
  const QString name = what + QStringLiteral(", ") + SpokenOnOff(on, language);
  if (accessibleName() != name) setAccessibleName(name);
}

void Led::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ColorFromBgr(color_));
}

void Led::mousePressEvent(QMouseEvent* event) {
  emit mousePressed(event->button());
  event->accept();
}

}  // namespace tonalix::ui
