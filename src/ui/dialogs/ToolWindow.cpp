#include "ui/dialogs/ToolWindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include "ui/dialogs/TitleBar.h"
#include "ui/dialogs/WindowContext.h"
#include "ui/widgets/HintManager.h"

namespace tonalix::ui {

ToolWindow::ToolWindow(QWidget* mainWindow, const QString& className, QSize clientSize)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint), className_(className) {
  setObjectName(className);
  setFixedSize(clientSize);

  panel_ = new QFrame(this);
  panel_->setObjectName(QStringLiteral("Panel1"));
  panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel_->setLineWidth(1);
  panel_->setGeometry(0, 0, clientSize.width(), clientSize.height());
  HintManager::instance().setHint(panel_, QStringLiteral("|Tonalix"));

  titleBar_ = new TitleBar(TitleBar::ToolBar, this, panel_);
  titleBar_->setGeometry(2, 2, clientSize.width() - 4, 13);
  // In window coordinates the label stands at (width - 52, 1) and the close
  // button at (width - 14, 3); both are children of the bar at (2, 2), so the
  // label's empty top row is cut off by the bar.
  titleBar_->label()->move(clientSize.width() - 52 - 2, -1);
  titleBar_->closeButton()->move(clientSize.width() - 14 - 2, 1);
  connect(titleBar_, &TitleBar::closeClicked, this, &ToolWindow::closeRequested);
}

bool ToolWindow::event(QEvent* event) {
  // A drag whose mouse-up went elsewhere ends when the window is activated.
  // The press that activates the window is not such a drag: on X11 the
  // activation comes after that press, while its button is still down.
  if (event->type() == QEvent::WindowActivate && QGuiApplication::mouseButtons() == Qt::NoButton)
    titleBar_->resetDrag();
  return QWidget::event(event);
}

MainToolWindow::MainToolWindow(WindowContext& context, const QString& className, QSize clientSize,
                               bool AppState::*visibleFlag)
    : ToolWindow(context.MainWindow(), className, clientSize), context_(context), visibleFlag_(visibleFlag) {
  titleBar()->setMainWindowSizeProvider([this] { return context_.MainWindowSize(); });
  titleBar()->setLowColour(context.LowColourMode());
  connect(this, &ToolWindow::closeRequested, this, &MainToolWindow::BtnCloseClick);
}

void MainToolWindow::BtnCloseClick() {
  context_.State().*visibleFlag_ = false;
  context_.UpdateWindowStates();
}

void MainToolWindow::closeEvent(QCloseEvent* e) {
  if (context_.Closing()) {
    e->accept();
    return;
  }
  e->ignore();
  BtnCloseClick();
}

}  // namespace tonalix::ui
