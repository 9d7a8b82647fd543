#pragma once
// The circle dialog: the twelve roots on a clock face as the circle of
// fifths or of fourths, an LED at the current root, and short-cuts to the
// fourth and the fifth above it. Choosing a note makes it the root.

#include <array>

#include "ui/frame/DialogFrame.h"
#include "ui/frame/WindowServices.h"

class QLabel;
class QPushButton;

namespace tonalix::ui {

class Led;

class CircleDialog : public DialogFrame, public LanguageAware {
  Q_OBJECT
 public:
  CircleDialog(WindowHost& host, SessionState& session);

  // Activation: the button captions and their LEDs, the circle LEDs, the
  // short-cut captions.
  void FormActivate();
  void UpdateButtonCaptions();
  void BtnFifthClick();
  void BtnFourthClick();
  // Btn1Click ... Btn12Click, for button k: UpdateRoot with its caption.
  void BtnClick(int k);
  void BtnShortFourthClick();
  void BtnShortFifthClick();
  // The root named `caption` (highest match; unchanged when none), keys
  // recomputed, display refreshed, dialog closed.
  void UpdateRoot(const QString& caption);
  void BtnCancelClick();

  void LanguageChanged(std::uint8_t language) override;

  QPushButton* button(int k) const;  // Btn1 .. Btn12; nullptr outside
  Led* led(int k) const;             // Led1 .. Led12
  QPushButton* BtnShortFourth() const { return btnShortFourth_; }
  QPushButton* BtnShortFifth() const { return btnShortFifth_; }
  QPushButton* BtnFourth() const { return btnFourth_; }
  QPushButton* BtnFifth() const { return btnFifth_; }
  Led* LedFourth() const { return ledFourth_; }
  Led* LedFifth() const { return ledFifth_; }

  // Top-left corner of Btn k on the clock face.
  static QPoint ButtonPosition(int k);

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void updateAccessibility();

  std::array<QPushButton*, 12> buttons_{};
  std::array<Led*, 12> leds_{};
  QPushButton* btnFourth_;
  Led* ledFourth_;
  QPushButton* btnFifth_;
  Led* ledFifth_;
  QLabel* lFourth_;
  QPushButton* btnShortFourth_;
  QLabel* lFifth_;
  QPushButton* btnShortFifth_;
  QPushButton* btnCancel_;
  bool activatedSinceShow_ = false;
};

}  // namespace tonalix::ui
