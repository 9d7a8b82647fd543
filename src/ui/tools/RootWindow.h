#pragma once
// The root and inversion window: twelve root buttons laid out as the keys of
// an octave, the six inversion buttons and the automatic one, each with its
// LED, and the circle button that opens the circle of fifths.

#include <QPushButton>
#include <array>

#include "ui/frame/ToolWindow.h"
#include "ui/frame/WindowServices.h"

namespace tonalix::ui {

class Led;

class RootWindow : public ToolWindow, public LanguageAware {
  Q_OBJECT
 public:
  RootWindow(WindowHost& host, SessionState& session, DialogOpener& dialogs);

  QPushButton* BtnKey(int root) const { return keyButtons_[static_cast<std::size_t>(root - 1)]; }
  Led* LedKey(int root) const { return keyLeds_[static_cast<std::size_t>(root - 1)]; }
  // Inversion buttons and LEDs: 0..5, and -1 for the automatic one.
  QPushButton* BtnInv(int inversion) const { return invButtons_[Slot(inversion)]; }
  Led* LedInv(int inversion) const { return invLeds_[Slot(inversion)]; }
  QPushButton* BtnCircle() const { return btnCircle_; }

  void BtnKeyClick(int root);
  void BtnInv0Click(int inversion);
  void BtnCircleClick();

  // The root LEDs, the enabled inversion buttons and the inversion LEDs.
  void RefreshDisplay();
  // The LEDs' spoken names follow the language.
  void LanguageChanged(std::uint8_t language) override;

 private:
  static std::size_t Slot(int inversion) { return inversion < 0 ? 6 : static_cast<std::size_t>(inversion); }

  std::array<QPushButton*, 12> keyButtons_{};
  std::array<Led*, 12> keyLeds_{};
  std::array<QPushButton*, 7> invButtons_{};
  std::array<Led*, 7> invLeds_{};
  QPushButton* btnCircle_ = nullptr;
  DialogOpener& dialogs_;
};

}  // namespace tonalix::ui
