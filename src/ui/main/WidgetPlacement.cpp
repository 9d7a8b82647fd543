/*
 * Lets the placement code read and change a live widget: each call goes straight to the window,
 * and nothing is cached here.
 */
#include "ui/main/WidgetPlacement.h"

#include <QWidget>

#include "ui/frame/ToolWindow.h"

namespace tonalix::ui {

int WidgetPlacement::Left() const { return ScreenPosition(window_).x(); }
int WidgetPlacement::Top() const { return ScreenPosition(window_).y(); }
int WidgetPlacement::Width() const { return window_.width(); }
int WidgetPlacement::Height() const { return window_.height(); }
int WidgetPlacement::WindowState() const {
  // Tested first, so a window that is both minimized and maximized counts as Minimized.
  if (window_.isMinimized()) return WindowPlacement::Minimized;
  if (window_.isMaximized()) return WindowPlacement::Maximized;
  return WindowPlacement::Normal;
}
void WidgetPlacement::SetLeft(int v) { window_.move(v, window_.y()); }
void WidgetPlacement::SetTop(int v) { window_.move(window_.x(), v); }
void WidgetPlacement::SetWidth(int v) { window_.resize(v, window_.height()); }
void WidgetPlacement::SetHeight(int v) { window_.resize(window_.width(), v); }
void WidgetPlacement::SetWindowState(int v) {
  // Clears just these two bits, so other states such as full screen survive. Normal is what
  // remains when neither is set again.
  Qt::WindowStates s = window_.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (v == WindowPlacement::Minimized) s |= Qt::WindowMinimized;
  if (v == WindowPlacement::Maximized) s |= Qt::WindowMaximized;
  window_.setWindowState(s);
}

}  // namespace tonalix::ui
