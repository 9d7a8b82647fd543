/*
 * Builds the borderless modal window under the dialogs and carries its place from one showing to
 * the next. setVisible() reads the WindowPositions entry that hideEvent() writes, and showEvent()
 * refreshes the title bar in between. The close box goes through the virtual BtnCloseClick(), so a
 * subclass can decide what closing does.
 */
#include "ui/frame/DialogFrame.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "model/AppState.h"
#include "ui/frame/FramePanel.h"
#include "ui/frame/ScreenArea.h"
#include "ui/frame/SessionState.h"
#include "ui/frame/WindowServices.h"

namespace tonalix::ui {

DialogFrame::DialogFrame(WindowHost& host, SessionState& session, const QString& className, QSize clientSize,
                         int positionIndex, TitleBar::Kind kind)
    : QDialog(host.Owner(), Qt::Dialog | Qt::FramelessWindowHint),
      host_(host),
      session_(session),
      state_(session.State()),
      positionIndex_(positionIndex) {
  setObjectName(className);
  setModal(true);
  setFixedSize(clientSize);

  const FramePanel frame = AddFramePanel(this, clientSize, kind);
  panel_ = frame.Panel;
  titleBar_ = frame.Bar;
  titleBar_->setLowColour(host.LowColourMode());
  connect(titleBar_, &TitleBar::closeClicked, this, [this] { BtnCloseClick(); });
  KeepPlaceTrue(*this);
}

void DialogFrame::BtnCloseClick() { reject(); }

void DialogFrame::setVisible(bool visible) {
  // A repeated setVisible(true) on a shown dialog must not undo a move by the user.
  if (visible && !isVisible()) {
    if (positionIndex_ >= 0 && positionIndex_ < WindowPositionCount) {
      const WindowPosition& p = state_.WindowPositions[static_cast<std::size_t>(positionIndex_)];
      move(p.X, p.Y);
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
      // On a 1920 by 1040 area at 0,0 the centre is (959, 519), so a 394 by 369 dialog opens at
      // (762, 335).
      const QRect area = screen->availableGeometry();
      move(area.center() - QPoint(width() / 2, height() / 2));
    }
  }
  QDialog::setVisible(visible);
}

void DialogFrame::showEvent(QShowEvent* e) {
  titleBar_->resetDrag();
  titleBar_->setLowColour(host_.LowColourMode());
  QDialog::showEvent(e);
}

void DialogFrame::hideEvent(QHideEvent* e) {
  // Spontaneous hides come from the window system, for example on minimizing; they leave the
  // stored place alone.
  if (!e->spontaneous() && positionIndex_ >= 0 && positionIndex_ < WindowPositionCount) {
    WindowPosition& p = state_.WindowPositions[static_cast<std::size_t>(positionIndex_)];
    p.X = static_cast<std::int16_t>(x());
    p.Y = static_cast<std::int16_t>(y());
  }
  QDialog::hideEvent(e);
}

}  // namespace tonalix::ui
