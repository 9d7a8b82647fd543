#pragma once
// A top-level window's placement as the data file reads and stores it
// (Left, Top, Width, Height, WindowState).

#include "datafile/Settings.h"

class QWidget;

namespace tonalix::ui {

class WidgetPlacement : public WindowPlacement {
 public:
  explicit WidgetPlacement(QWidget& window) : window_(window) {}

  // The placement stored is the window's real one: a maximized window gives
  // its maximized bounds, which the next start shrinks a little and
  // maximizes again, so the normal size does not creep.
  int Left() const override;
  int Top() const override;
  int Width() const override;
  int Height() const override;
  int WindowState() const override;
  void SetLeft(int v) override;
  void SetTop(int v) override;
  void SetWidth(int v) override;
  void SetHeight(int v) override;
  void SetWindowState(int v) override;

 private:
  QWidget& window_;
};

}  // namespace tonalix::ui
