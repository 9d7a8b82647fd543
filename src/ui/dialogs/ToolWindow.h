#pragma once
// Base of the tool windows: borderless, owned by the main window (so it stays
// above it and minimizes with it), a lowered panel and the dark-blue title bar.

#include <QSize>
#include <QString>
#include <QWidget>

class QFrame;

namespace tonalix::ui {

class TitleBar;

class ToolWindow : public QWidget {
  Q_OBJECT
 public:
  ToolWindow(QWidget* mainWindow, const QString& className, QSize clientSize);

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

}  // namespace tonalix::ui
