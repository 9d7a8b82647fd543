/*
 * Turns closing a tool window, by its button or by the system, into clearing its visibility flag;
 * UpdateWindowStates then hides the window and unticks its check box.
 */
#include <QCloseEvent>

#include "ui/main/MainForm.h"
#include "ui/main/ToolWindows.h"

namespace tonalix::ui {

MainToolWindow::MainToolWindow(TMainform& main, const QString& className, QSize clientSize,
                               bool AppState::*visibleFlag)
    : ToolWindow(&main, className, clientSize), main_(main), visibleFlag_(visibleFlag) {
  connect(this, &ToolWindow::closeRequested, this, &MainToolWindow::BtnCloseClick);
}

void MainToolWindow::BtnCloseClick() {
  main_.State().*visibleFlag_ = false;
  main_.UpdateWindowStates();
}

void MainToolWindow::closeEvent(QCloseEvent* e) {
  if (main_.Closing()) {
    e->accept();
    return;
  }
  // Accepting here would close the window behind UpdateWindowStates, before its position is kept.
  e->ignore();
  BtnCloseClick();
}

}  // namespace tonalix::ui
