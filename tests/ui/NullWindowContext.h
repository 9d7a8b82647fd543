#pragma once
// A window context that does nothing but hold a state and an owner window
// of 800 x 600: the base of the dialog tests' contexts, which override only
// what they record.

#include <QSize>
#include <QString>
#include <QWidget>

#include "ui/frame/WindowContext.h"

namespace tonalix::test {

class NullWindowContext : public ui::WindowContext {
 public:
  NullWindowContext() { main_.setGeometry(0, 0, 800, 600); }

  AppState& State() override { return state_; }
  void SelectionChanged() override {}
  void LitKeysChanged() override {}
  void UpdateDisplay() override {}
  void UpdateWindowStates() override {}
  void RefillList() override {}
  void UpdateGetHints() override {}
  void PlayKeyboard() override {}
  void PlayMemory() override {}
  void ShowError(const QString&) override {}
  void ChangeLanguage(std::uint8_t) override {}
  QWidget* OwnerWindow() override { return &main_; }
  QSize MainWindowSize() const override { return main_.size(); }
  bool LowColourMode() const override { return false; }
  bool Closing() const override { return false; }
  void AfterOptions() override {}
  void AfterEditor() override {}

 protected:
  AppState state_;
  QWidget main_;
};

}  // namespace tonalix::test
