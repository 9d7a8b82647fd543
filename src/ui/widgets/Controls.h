#pragma once
// The buttons and LEDs every window builds: a push button with its name,
// caption, place and drop shadow, and an LED with its name and place.

#include <QLabel>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>

class QFrame;
class QPixmap;
class QPushButton;
class QSize;
class QWidget;

namespace tonalix::ui {

class Led;

// The colour of an LED that is off by default (dark green, 0x00BBGGRR).
inline constexpr std::uint32_t LedDefaultColour = 0x008000;

// A push button at `geometry` with the grey drop shadow, in the program's
// 11-pixel face.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);

// The same button for a dialog: Return never presses it (no auto-default),
// so Return stays with the field or list that has the focus.
QPushButton* MakeDialogButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);

// A sunken one-pixel box around a group of controls at `place`; clicks go
// through it to the controls.
QFrame* MakeBevel(QWidget* parent, const QRect& place);

// A solid grey bar at `place` named `name`: a dividing line of one pixel, or
// a window's shadow.
QFrame* MakeGreyBar(QWidget* parent, const QString& name, const QRect& place);

// A transparent picture of `logicalSize` with as many pixels as the screen
// shows for it, so that what is drawn on it stays sharp at any scale.
QPixmap MakeSharpPixmap(const QSize& logicalSize);

// A picture drawn in code, drawn when its window is first shown rather than
// when the window is made: most windows are made at start-up and shown much
// later, if at all. It has its size from the start.
class DeferredPicture : public QLabel {
 public:
  DeferredPicture(QWidget* parent, const QRect& geometry, std::function<QPixmap()> render);
  // Draws the picture now if it has not been drawn yet.
  void ensureDrawn();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::function<QPixmap()> render_;
};

// An LED of 12 x 5 pixels at `topLeft`.
Led* MakeLed(QWidget* parent, const QString& name, const QPoint& topLeft,
             std::uint32_t colour = LedDefaultColour);

}  // namespace tonalix::ui
