#include "ui/tools/AutoFindWindow.h"

#include <QFrame>

#include "model/AutoFind.h"
#include "ui/frame/WindowContext.h"
#include "ui/frame/Cp1252.h"

namespace tonalix::ui {

AutoFindWindow::AutoFindWindow(WindowContext& context)
    : ToolWindow(context, QStringLiteral("TMF_AtFnd"), QSize(532, 50), &AppState::AutoFindWindowVisible) {
  label_ = new AutoFoundLabel(panel());
  label_->setObjectName(QStringLiteral("LAutoFound"));
  label_->setGeometry(6, 20, 519, 23);
}

void AutoFindWindow::RunAutoFind() {
  const AppState& s = context_.State();
  label_->setText(FromCp1252(AutoFindChord(s.PressedKeys, s.ActiveChords(), s.NoteNames)));
}

}  // namespace tonalix::ui
