#pragma once
// Base of the program's dialogs: a borderless modal window owned by the main
// window, a lowered panel filling it and the red title bar with "Tonalix" and
// the close box. A dialog with a position key opens where it was last closed
// and stores its place in WindowPositions when it closes; one without (the
// about box, the welcome window) opens centred on the screen.

#include <QDialog>
#include <QSize>
#include <QString>

#include "model/AppState.h"
#include "ui/frame/TitleBar.h"

class QFrame;

namespace tonalix::ui {

class SessionState;
class WindowHost;

class DialogFrame : public QDialog {
  Q_OBJECT
 public:
  static constexpr int Centred = -1;

  // `className` becomes the objectName (the text table's window name);
  // `positionIndex` is a WindowPositionIndex or Centred. The title bar stands
  // at (2, 2), width - 4 wide and 13 high, unless the dialog moves it.
  DialogFrame(WindowHost& host, SessionState& session, const QString& className, QSize clientSize,
              int positionIndex, TitleBar::Kind kind = TitleBar::DialogBar);

  QFrame* panel() const { return panel_; }
  TitleBar* titleBar() const { return titleBar_; }
  int positionIndex() const { return positionIndex_; }

  // The close box; closes the dialog as Cancel does unless a dialog says
  // otherwise.
  virtual void BtnCloseClick();

  // Showing puts the dialog at its place first, before its native window
  // is made or mapped, so the window manager and the toolkit agree on it
  // from the start (a move during the show can leave the toolkit's cache,
  // which screen readers read, at 0,0).
  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

  WindowHost& host_;
  SessionState& session_;
  AppState& state_;

 private:
  QFrame* panel_;
  TitleBar* titleBar_;
  int positionIndex_;
};

}  // namespace tonalix::ui
