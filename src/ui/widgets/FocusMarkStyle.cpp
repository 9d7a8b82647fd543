/*
 * Wraps the platform style and draws a dotted black focus frame in two places: instead of the
 * style's own focus rectangle, and on top of a finished push button.
 */
#include "ui/widgets/FocusMarkStyle.h"

#include <QPainter>
#include <QStyleOption>

namespace tonalix::ui {
namespace {

void DrawFocusMark(QPainter* p, const QRect& r) {
  // Smaller rectangles leave no room inside a frame.
  if (r.width() < 3 || r.height() < 3) return;
  p->save();
  p->setPen(QPen(Qt::black, 1, Qt::DotLine));
  p->setBrush(Qt::NoBrush);
  // A one-pixel outline reaches one pixel beyond the given width and height, hence the shrinking.
  p->drawRect(r.adjusted(0, 0, -1, -1));
  p->restore();
}

}  // namespace

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
  if (element == PE_FrameFocusRect) {
    DrawFocusMark(painter, option->rect);
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
  // The button is painted first, or it would cover the mark.
  QProxyStyle::drawControl(element, option, painter, widget);
  // Some styles show a button's focus only as a faint outline.
  if (element == CE_PushButton && (option->state & State_HasFocus)) DrawFocusMark(painter, option->rect.adjusted(3, 3, -3, -3));
}

}  // namespace tonalix::ui
