#include "ui/tools/AutoFindWindow.h"

#include <QFrame>

#include "model/ByKey.h"
#include "ui/frame/SessionState.h"
#include "ui/frame/Texts.h"

namespace tonalix::ui {

AutoFindWindow::AutoFindWindow(WindowHost& host, SessionState& session)
    : ToolWindow(host, session, QStringLiteral("TMF_AtFnd"), QSize(532, 50), &AppState::AutoFindWindowVisible) {
  label_ = new AutoFoundLabel(panel());
  label_->setObjectName(QStringLiteral("LAutoFound"));
  label_->setGeometry(6, 20, 519, 23);
  connect(&session, &SessionState::selectionChanged, this, &AutoFindWindow::RunAutoFind);
  connect(&session, &SessionState::litKeysChanged, this, &AutoFindWindow::RunAutoFind);
  ApplyTexts(this, state_.Language);
}

void AutoFindWindow::RunAutoFind() {
  const AppState& s = state_;
  // As today with both spelling options off; by key and with the bass named
  // when they are on. Screen readers read the words ("E flat Major").
  label_->setText(QString::fromUtf8(AutoFindText(s, TextForm::Screen)));
  label_->setSpokenText(s.SpellByKey || s.NameTheBass ? QString::fromUtf8(AutoFindText(s, TextForm::Spoken))
                                                      : QString());
}

}  // namespace tonalix::ui
