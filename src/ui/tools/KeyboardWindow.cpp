#include "ui/tools/KeyboardWindow.h"

#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QMessageBox>
#include <QPushButton>

#include "midiout/SaveCommands.h"
#include "model/Actions.h"
#include "ui/frame/WindowContext.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/DropShadow.h"
#include "ui/widgets/KeyboardWidget.h"
#include "ui/frame/Program.h"

namespace tonalix::ui {

const QString KeyboardWindow::SaveFilter =
    QStringLiteral("MIDI file (Type 0) (*.mid);;Fasttracker 2 pattern (*.xp)");

namespace {

QRect ButtonAt(int y) { return QRect(449, y, 66, 20); }

}  // namespace

KeyboardWindow::KeyboardWindow(WindowContext& context)
    : ToolWindow(context, QStringLiteral("TMF_Keybd"), QSize(532, 118), &AppState::KeyboardWindowVisible) {
  QWidget* p = panel();
  keyboard_ = new KeyboardWidget(3, p);
  keyboard_->setObjectName(QStringLiteral("Keyboard"));
  keyboard_->move(12, 22);
  AddDropShadow(keyboard_);
  connect(keyboard_, &KeyboardWidget::keyMouseDown, this, &KeyboardWindow::KeyboardMouseDown);

  btnSolve_ = MakeButton(p, QStringLiteral("BtnSolve"), QStringLiteral("Solve"), ButtonAt(22));
  btnSave_ = MakeButton(p, QStringLiteral("BtnSave"), QStringLiteral("Save"), ButtonAt(54));
  btnPlay_ = MakeButton(p, QStringLiteral("BtnPlay"), QStringLiteral("Play"), ButtonAt(86));
  connect(btnSolve_, &QPushButton::clicked, this, &KeyboardWindow::BtnSolveClick);
  connect(btnSave_, &QPushButton::clicked, this, &KeyboardWindow::BtnSaveClick);
  connect(btnPlay_, &QPushButton::clicked, this, &KeyboardWindow::BtnPlayClick);
}

void KeyboardWindow::KeyboardMouseDown(int position, Qt::MouseButton button) {
  if (button == Qt::RightButton)
    BtnPlayClick();
  else
    ToggleKeyByMouse(context_.State(), position);
  context_.LitKeysChanged();
}

void KeyboardWindow::BtnSolveClick() { context_.OpenDialog(QStringLiteral("TDlgSolve")); }

void KeyboardWindow::BtnSaveClick() {
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Tonalix"), QString(), SaveFilter, nullptr,
                                                    QFileDialog::DontConfirmOverwrite);
  if (path.isEmpty()) return;  // cancelled: nothing is written
  SaveTo(path);
}

void KeyboardWindow::SaveTo(const QString& path) {
  if (const std::optional<std::string> error = SaveKeyboard(context_.State(), QFile::encodeName(path).toStdString()))
    QMessageBox::critical(this, ProgramCaption, QString::fromLocal8Bit(*error), QMessageBox::Ok);
}

void KeyboardWindow::BtnPlayClick() { context_.PlayKeyboard(); }

void KeyboardWindow::ShowLitKeys() {
  const AppState& s = context_.State();
  keyboard_->setLeds(s.PressedKeys, s.BlinkPhase, s.LedColorOn, s.LedColorOff);
}

}  // namespace tonalix::ui
