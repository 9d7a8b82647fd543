#pragma once
// The about box: the logo, the version, the credits, four lines and the
// acknowledgements on black, and ten LEDs with a wave of light running to
// and fro while the box is open. The logo and the four lines fade in at
// every opening.

#include <array>

#include "ui/frame/DialogFrame.h"
#include "ui/frame/WindowServices.h"

class QLabel;
class QPushButton;
class QTimer;
class QVariantAnimation;

namespace tonalix::ui {

class Led;

class AboutDialog : public DialogFrame, public LanguageAware {
  Q_OBJECT
 public:
  AboutDialog(WindowHost& host, SessionState& session);

  static constexpr QSize ClientSize{304, 382};
  static constexpr int RevealMs = 600;

  // Opening: the logo and the four lines shown (their reveal plays),
  // counter 1, the timer started.
  void FormActivate();
  // One step of the wave: the next frame on the ten LEDs.
  void TimerTimer();
  // Both hide the logo and the four lines again, then close.
  void BtnOKClick();
  void BtnCloseClick() override;

  Led* led(int k) const;  // Led1 .. Led10; nullptr outside
  QTimer* Timer() const { return timer_; }
  int Counter() const { return counter_; }
  QLabel* Logo() const { return logo_; }
  // The four lines that are revealed with the logo.
  const std::array<QLabel*, 4>& EffectLines() const { return lines_; }
  QPushButton* BtnOK() const { return btnOk_; }
  // Opacity of the revealed pictures and lines (0 … 1), for the fade.
  qreal RevealOpacity() const;
  QVariantAnimation* RevealAnimation() const { return reveal_; }

  // The texts of the language (the text table's) laid out again to fit.
  void LanguageChanged(std::uint8_t language) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int result) override;

 private:
  void setRevealed(bool shown);
  void setRevealOpacity(qreal opacity);
  void fitTexts();

  std::array<Led*, 10> leds_{};
  std::array<QLabel*, 4> lines_{};
  std::array<QLabel*, 2> thanks_{};
  QLabel* logo_;
  QPushButton* btnOk_;
  QTimer* timer_;
  QVariantAnimation* reveal_;
  int counter_ = 1;
};

}  // namespace tonalix::ui
