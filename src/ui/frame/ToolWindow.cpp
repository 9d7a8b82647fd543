#include "ui/frame/ToolWindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include "ui/frame/FramePanel.h"
#include "ui/frame/ScreenArea.h"
#include "ui/frame/TitleBar.h"
#include "ui/frame/SessionState.h"
#include "ui/frame/WindowServices.h"


namespace tonalix::ui {

ToolWindowFrame::ToolWindowFrame(QWidget* mainWindow, const QString& className, QSize clientSize)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint), className_(className) {
  setObjectName(className);
  setFixedSize(clientSize);

  const FramePanel frame = AddFramePanel(this, clientSize, TitleBar::ToolBar);
  panel_ = frame.Panel;
  titleBar_ = frame.Bar;
  // In window coordinates the label stands at (width - 52, 1) and the close
  // button at (width - 14, 3); both are children of the bar at (2, 2), so the
  // label's empty top row is cut off by the bar.
  titleBar_->label()->move(clientSize.width() - 52 - 2, -1);
  titleBar_->closeButton()->move(clientSize.width() - 14 - 2, 1);
  connect(titleBar_, &TitleBar::closeClicked, this, &ToolWindowFrame::closeRequested);
  KeepPlaceTrue(*this);
}

bool ToolWindowFrame::event(QEvent* event) {
  // A drag whose mouse-up went elsewhere ends when the window is activated.
  // The press that activates the window is not such a drag: on X11 the
  // activation comes after that press, while its button is still down.
  if (event->type() == QEvent::WindowActivate && QGuiApplication::mouseButtons() == Qt::NoButton)
    titleBar_->resetDrag();
  return QWidget::event(event);
}

ToolWindow::ToolWindow(WindowHost& host, SessionState& session, const QString& className, QSize clientSize,
                       bool AppState::*visibleFlag)
    : ToolWindowFrame(host.Owner(), className, clientSize),
      host_(host),
      session_(session),
      state_(session.State()),
      visibleFlag_(visibleFlag) {
  titleBar()->setLowColour(host.LowColourMode());
  connect(this, &ToolWindowFrame::closeRequested, this, &ToolWindow::BtnCloseClick);
}

void ToolWindow::BtnCloseClick() {
  state_.*visibleFlag_ = false;
  session_.WindowStatesChanged();
}

void ToolWindow::closeEvent(QCloseEvent* e) {
  if (host_.Closing()) {
    e->accept();
    return;
  }
  e->ignore();
  BtnCloseClick();
}

}  // namespace tonalix::ui
