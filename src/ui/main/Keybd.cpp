/*
 * Builds the tool window with the clickable keyboard and its buttons, and turns their signals into
 * changes of the shared state or into requests. A left click toggles a character in the state's
 * PressedKeys, and the main window is then told through LitKeysChanged. Saving and playing work
 * from the main window's state and playback controller, so this window keeps no copy of the lit
 * keys.
 */
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "midiout/PlaybackController.h"
#include "midiout/SaveCommands.h"
#include "ui/main/MainForm.h"
#include "ui/main/ToolWindows.h"
#include "ui/widgets/Cp1252.h"
#include "ui/widgets/DropShadow.h"
#include "ui/widgets/KeyboardWidget.h"

namespace tonalix::ui {

const QString TMF_Keybd::SaveFilter =
    QStringLiteral("MIDI file (Type 0) (*.mid);;Fasttracker 2 pattern (*.xp)");

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int y) {
  auto* b = new QPushButton(QString::fromLatin1(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(449, y, 66, 20);
  AddDropShadow(b);
  return b;
}

}  // namespace

TMF_Keybd::TMF_Keybd(TMainform& main)
    : MainToolWindow(main, QStringLiteral("TMF_Keybd"), QSize(532, 118), &AppState::KeyboardWindowVisible) {
  QWidget* p = panel();
  keyboard_ = new KeyboardWidget(3, p);
  keyboard_->setObjectName(QStringLiteral("Keyboard"));
  keyboard_->move(12, 22);
  AddDropShadow(keyboard_);
  connect(keyboard_, &KeyboardWidget::keyMouseDown, this, &TMF_Keybd::KeyboardMouseDown);

  btnSolve_ = MakeButton(p, "BtnSolve", "Solve", 22);
  btnSave_ = MakeButton(p, "BtnSave", "Save", 54);
  btnPlay_ = MakeButton(p, "BtnPlay", "Play", 86);
  connect(btnSolve_, &QPushButton::clicked, this, &TMF_Keybd::BtnSolveClick);
  connect(btnSave_, &QPushButton::clicked, this, &TMF_Keybd::BtnSaveClick);
  connect(btnPlay_, &QPushButton::clicked, this, &TMF_Keybd::BtnPlayClick);
}

// Positions count from 1. A right click plays and toggles nothing, and a position outside
// 1..KeyboardKeys leaves the state as it is.
void TMF_Keybd::KeyboardMouseDown(int position, Qt::MouseButton button) {
  AppState& s = main_.State();
  if (button == Qt::RightButton) {
    BtnPlayClick();
  } else if (position >= 1 && position <= KeyboardKeys) {
    s.PatternFromSelection = false;
    // The string may be shorter than the keyboard, so it is padded with '0' before indexing: with
    // 10 characters, position 14 grows it to 14 and then flips index 13 to '1'.
    if (s.PressedKeys.size() < static_cast<std::size_t>(position))
      s.PressedKeys.resize(static_cast<std::size_t>(position), '0');
    char& c = s.PressedKeys[static_cast<std::size_t>(position - 1)];
    c = c == '1' ? '0' : '1';
  }
  main_.LitKeysChanged();
}

void TMF_Keybd::BtnSolveClick() {
  // The solve dialog opens here once it exists.
}

void TMF_Keybd::BtnSaveClick() {
  // The chosen filter is not read back, so the path alone reaches SaveTo.
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Tonalix"), QString(), SaveFilter, nullptr,
                                                    QFileDialog::DontConfirmOverwrite);
  if (path.isEmpty()) return;  // cancelled: nothing is written
  SaveTo(path);
}

// Needs no file dialog, so it can be called with a known path; a returned text means failure and
// is shown.
void TMF_Keybd::SaveTo(const QString& path) {
  if (const std::optional<std::string> error = SaveKeyboard(main_.State(), QFile::encodeName(path).toStdString()))
    QMessageBox::critical(this, TMainform::Caption, QString::fromLocal8Bit(*error), QMessageBox::Ok);
}

void TMF_Keybd::BtnPlayClick() {
  // Without a playback controller the request is dropped silently.
  if (main_.Playback() != nullptr) main_.Playback()->PlayKeyboard();
}

}  // namespace tonalix::ui
