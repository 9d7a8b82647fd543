#pragma once
// The welcome window of the first start: a greeting, the logo, four hints
// with their LEDs (the second one blinks) and an OK button. It stays on top
// and cannot be dragged; closing it clears WelcomeMessage, so it shows once.

#include <array>

#include "ui/frame/DialogFrame.h"

class QLabel;
class QPushButton;
class QTimer;

namespace tonalix::ui {

class Led;

class WelcomeDialog : public DialogFrame {
  Q_OBJECT
 public:
  WelcomeDialog(WindowHost& host, SessionState& session);

  static constexpr QSize ClientSize{394, 369};

  // Every 500 ms: the second LED between lime and green.
  void BlinkTimerTimer();
  // The OK button.
  void SpeedButton1Click();
  void BtnCloseClick() override;

  Led* led(int k) const;  // Led1 .. Led4; nullptr outside
  QTimer* BlinkTimer() const { return blinkTimer_; }
  QPushButton* SpeedButton1() const { return speedButton1_; }
  // The four hints, top to bottom.
  const std::array<QLabel*, 4>& Hints() const { return hints_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int result) override;

 private:
  std::array<Led*, 4> leds_{};
  std::array<QLabel*, 4> hints_{};
  QPushButton* speedButton1_;
  QTimer* blinkTimer_;
};

}  // namespace tonalix::ui
