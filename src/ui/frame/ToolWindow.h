#pragma once
// Base of the tool windows: borderless, owned by the main window (so it stays
// above it and minimizes with it), a lowered panel and the dark-blue title bar.

#include <QSize>
#include <QString>
#include <QWidget>

#include "model/AppState.h"
#include "ui/frame/ScreenArea.h"

class QFrame;

namespace tonalix::ui {

class SessionState;
class TitleBar;
class WindowHost;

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

// A tool window of the main window: it keeps its visibility flag in AppState,
// its title bar's close button clears the flag, and a close from the window
// system acts as that button until the program itself ends. The window
// registry creates it, shows it per its flag, places it at its stored
// position and sets its texts; the window subscribes to the changes of the
// state it shows.
class ToolWindow : public ToolWindowFrame {
  Q_OBJECT
 public:
  ToolWindow(WindowHost& host, SessionState& session, const QString& className, QSize clientSize,
             bool AppState::*visibleFlag);

  void BtnCloseClick();

 protected:
  void closeEvent(QCloseEvent* e) override;

  WindowHost& host_;
  SessionState& session_;
  AppState& state_;

 private:
  bool AppState::*visibleFlag_;
};

}  // namespace tonalix::ui
