#pragma once
// Base of the tool windows: borderless, owned by the main window (so it stays
// above it and minimizes with it), a lowered panel and the dark-blue title bar.

#include <QSize>
#include <QString>
#include <QWidget>

#include "model/AppState.h"

class QFrame;

namespace tonalix::ui {

class TitleBar;
class WindowContext;

// Where a shown top-level window stands on the screen (its frame's top left,
// as move() takes it), asked from the X server rather than taken from the
// toolkit's cached geometry: the cache can miss the window manager's placing
// (a configure event read while the window sits in a frame the window
// manager has not placed yet resolves to 0,0, and nothing corrects it). One
// round trip; a hidden window, or a platform other than X11, gives the
// cached x() and y().
QPoint ScreenPosition(const QWidget& window);

class ToolWindowFrame : public QWidget {
  Q_OBJECT
 public:
  ToolWindowFrame(QWidget* mainWindow, const QString& className, QSize clientSize);

  // The panel fills the window (objectName "Panel1", hint "|Tonalix"); the
  // title bar is its child at (2, 2), width - 4 wide and 13 high, with its
  // label at window (width - 52, 1) and its close button at (width - 14, 3).
  QFrame* panel() const { return panel_; }
  TitleBar* titleBar() const { return titleBar_; }
  QString className() const { return className_; }

 signals:
  void closeRequested();

 protected:
  bool event(QEvent* event) override;

 private:
  QString className_;
  QFrame* panel_;
  TitleBar* titleBar_;
};

// A tool window of the main window: it is given the window context, keeps its
// visibility flag in AppState, its title bar's close button clears the flag,
// and a close from the window system acts as that button until the program
// itself ends. The main window's table of tool windows creates it, shows it
// per its flag, places it at its stored position, sets its texts and asks it
// to refresh.
class ToolWindow : public ToolWindowFrame {
  Q_OBJECT
 public:
  ToolWindow(WindowContext& context, const QString& className, QSize clientSize, bool AppState::*visibleFlag);

  void BtnCloseClick();

  // The window's part of the display refresh: shows what the state says
  // (LEDs, enabled buttons, texts). The main window calls it for every tool
  // window in the table's order after the refresh's model steps.
  virtual void RefreshDisplay() {}
  // Hints computed from the state (the memory window's "Get" hints).
  virtual void UpdateHints() {}

 protected:
  void closeEvent(QCloseEvent* e) override;

  WindowContext& context_;

 private:
  bool AppState::*visibleFlag_;
};

}  // namespace tonalix::ui
