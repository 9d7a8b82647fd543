#pragma once
// The program's style: the platform's own, with a clear mark on the control
// that has the keyboard focus (a dotted black frame inside a button, and
// wherever the style draws a focus frame: check boxes, list rows).

#include <QProxyStyle>

namespace tonalix::ui {

class FocusMarkStyle : public QProxyStyle {
  Q_OBJECT
 public:
  FocusMarkStyle() = default;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

}  // namespace tonalix::ui
