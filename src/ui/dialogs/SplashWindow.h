#pragma once
// The start-up window: a picture and twelve LEDs that fill from orange to
// yellow as the windows are created.

#include <QWidget>
#include <array>

namespace tonalix::ui {

class Led;

class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SplashWindow(QWidget* parent = nullptr);

  // LED k (1..12) takes RGB(255, 168 + 8(k-1), 0), LED 12 RGB(255,255,0),
  // and is painted at once.
  void lightLed(int k);
  Led* led(int k) const;  // nullptr outside 1..12

  // Shows the window centred on the screen and paints it before returning.
  void showAndPaint();
  // Shows the window centred on the screen without waiting for it.
  void showCentred();
  // Waits until the window system shows the window (at most `maxMs`; a
  // window manager maps it only after a round trip), then paints it at once.
  // Returns whether it is shown.
  bool paintWhenShown(int maxMs = 250);

  // The picture, 300x174.
  static QPixmap renderPicture();

 private:
  std::array<Led*, 12> leds_{};
};

}  // namespace tonalix::ui
