#include "ui/tools/AutoFindWindow.h"

#include <QFrame>

#include "model/AutoFind.h"
#include "ui/frame/SessionState.h"
#include "ui/frame/Texts.h"
#include "ui/frame/Cp1252.h"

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
  label_->setText(FromCp1252(AutoFindChord(s.PressedKeys, s.ActiveChords(), s.NoteNames)));
}

}  // namespace tonalix::ui
