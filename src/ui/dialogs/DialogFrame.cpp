/*
 * Builds a frameless, fixed-size modal dialog with a sunken panel and its own title bar, and keeps
 * its place on the screen from one showing to the next. showEvent moves the window to the position
 * held in the application state, and hideEvent writes the current one back under the same
 * positionIndex_.
 */
#include "ui/dialogs/DialogFrame.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "model/AppState.h"
#include "ui/dialogs/WindowContext.h"
#include "ui/widgets/HintManager.h"

namespace tonalix::ui {

DialogFrame::DialogFrame(WindowContext& context, const QString& className, QSize clientSize,
                         int positionIndex, TitleBar::Kind kind)
    : QDialog(context.MainWindow(), Qt::Dialog | Qt::FramelessWindowHint),
      context_(context),
      positionIndex_(positionIndex) {
  setObjectName(className);
  setModal(true);
  setFixedSize(clientSize);

  panel_ = new QFrame(this);
  panel_->setObjectName(QStringLiteral("Panel1"));
  panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel_->setLineWidth(1);
  panel_->setGeometry(0, 0, clientSize.width(), clientSize.height());
  HintManager::instance().setHint(panel_, QStringLiteral("|Tonalix"));

  titleBar_ = new TitleBar(kind, this, panel_);
  titleBar_->setGeometry(2, 2, clientSize.width() - 4, 13);
  titleBar_->setMainWindowSizeProvider([this] { return context_.MainWindowSize(); });
  titleBar_->setLowColour(context.LowColourMode());
  connect(titleBar_, &TitleBar::closeClicked, this, [this] { BtnCloseClick(); });
}

void DialogFrame::BtnCloseClick() { reject(); }

void DialogFrame::showEvent(QShowEvent* e) {
  titleBar_->resetDrag();
  // Read again at each show, as the mode may have changed since construction.
  titleBar_->setLowColour(context_.LowColourMode());
  if (!e->spontaneous()) {
    // An index outside the table, such as -1, means that no position is kept: the dialog is
    // centred on the primary screen, and hideEvent stores nothing.
    if (positionIndex_ >= 0 && positionIndex_ < WindowPositionCount) {
      const WindowPosition& p = context_.State().WindowPositions[static_cast<std::size_t>(positionIndex_)];
      move(p.X, p.Y);
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      move(area.center() - QPoint(width() / 2, height() / 2));
    }
  }
  QDialog::showEvent(e);
}

void DialogFrame::hideEvent(QHideEvent* e) {
  // A spontaneous hide, such as minimising, comes from the window system and does not count as
  // closing, so the position is left alone.
  if (!e->spontaneous() && positionIndex_ >= 0 && positionIndex_ < WindowPositionCount) {
    WindowPosition& p = context_.State().WindowPositions[static_cast<std::size_t>(positionIndex_)];
    p.X = static_cast<std::int16_t>(x());
    p.Y = static_cast<std::int16_t>(y());
  }
  QDialog::hideEvent(e);
}

}  // namespace tonalix::ui
