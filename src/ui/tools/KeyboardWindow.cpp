/*
 * Shows the pressed keys on a piano keyboard and lets the user toggle, play, save, solve or drag
 * them out as a MIDI file. AppState holds the pattern: a click changes it there and tells the
 * session, whose signals lead back to ShowLitKeys to redraw the LEDs. Sounding keys take a
 * separate path, straight from their signal to the widget. Buttons and shortcuts share the same
 * click methods, and playing and the solve dialog are handed to other objects.
 */
#include "ui/tools/KeyboardWindow.h"

#include <QFile>
#include <QFrame>
#include <QPushButton>

#include "midiout/SaveCommands.h"
#include "model/Actions.h"
#include "midiout/PlayRequests.h"
#include "ui/frame/SaveFileDialog.h"
#include "ui/frame/MidiDrag.h"
#include "ui/frame/SessionState.h"
#include "ui/frame/Texts.h"
#include "model/MidiFileTitles.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/DropShadow.h"
#include "ui/widgets/KeyboardWidget.h"

namespace tonalix::ui {

// The filters stand in the same order as the extensions given to the dialog in BtnSaveClick (mid,
// then xp); change both together.
const QString KeyboardWindow::SaveFilter =
    QStringLiteral("MIDI file (Type 0) (*.mid);;Fasttracker 2 pattern (*.xp)");

namespace {

QRect ButtonAt(int y) { return QRect(449, y, 66, 20); }

}  // namespace

KeyboardWindow::KeyboardWindow(WindowHost& host, SessionState& session, DialogOpener& dialogs, PlayRequests& play,
                               UserMessages& messages, ShortcutCommands& commands)
    : ToolWindow(host, session, QStringLiteral("TMF_Keybd"), QSize(532, 118), &AppState::KeyboardWindowVisible),
      dialogs_(dialogs),
      play_(play),
      messages_(messages) {
  QWidget* p = panel();
  keyboard_ = new KeyboardWidget(3, p);
  keyboard_->setObjectName(QStringLiteral("Keyboard"));
  keyboard_->move(12, 22);
  AddDropShadow(keyboard_);
  connect(keyboard_, &KeyboardWidget::keyMouseDown, this, &KeyboardWindow::KeyboardMouseDown);
  connect(keyboard_, &KeyboardWidget::keyDragStarted, this, &KeyboardWindow::KeyboardDragStarted);

  btnSolve_ = MakeButton(p, QStringLiteral("BtnSolve"), QStringLiteral("Solve"), ButtonAt(22));
  btnSave_ = MakeButton(p, QStringLiteral("BtnSave"), QStringLiteral("Save"), ButtonAt(54));
  btnPlay_ = MakeButton(p, QStringLiteral("BtnPlay"), QStringLiteral("Play"), ButtonAt(86));
  connect(btnSolve_, &QPushButton::clicked, this, &KeyboardWindow::BtnSolveClick);
  connect(btnSave_, &QPushButton::clicked, this, &KeyboardWindow::BtnSaveClick);
  connect(btnPlay_, &QPushButton::clicked, this, &KeyboardWindow::BtnPlayClick);

  connect(&session, &SessionState::selectionChanged, this, &KeyboardWindow::ShowLitKeys);
  connect(&session, &SessionState::litKeysChanged, this, &KeyboardWindow::ShowLitKeys);
  // The blink phase is passed along with the LEDs, so each change of phase needs a redraw even
  // when no key changed.
  connect(&session, &SessionState::blinkPhaseChanged, this, &KeyboardWindow::ShowLitKeys);
  connect(&session, &SessionState::soundingKeysChanged, this,
          [this](const KeyPattern& keys, int) { ShowSoundingKeys(keys); });
  commands.Provide(ShortcutAction::Solve, [this](QWidget*) { BtnSolveClick(); });
  commands.Provide(ShortcutAction::Save, [this](QWidget*) { BtnSaveClick(); });
  commands.Provide(ShortcutAction::Play, [this](QWidget*) { BtnPlayClick(); });
  ApplyTexts(this, state_.Language);
  // Gives the keyboard its first spoken names. Called from the constructor, this runs this class's
  // own version, so it must come after keyboard_ is made.
  LanguageChanged(state_.Language);
}

void KeyboardWindow::LanguageChanged(std::uint8_t language) { keyboard_->setSpokenNames(language, false); }

void KeyboardWindow::KeyboardMouseDown(int position, Qt::MouseButton button) {
  if (button == Qt::RightButton) {
    BtnPlayClick();
  } else {
    // A press toggles its key at once, before it is known whether a drag will follow. The pattern
    // from before the press is kept so that KeyboardDragStarted can put it back.
    keysBeforePress_ = state_.PressedKeys;
    fromSelectionBeforePress_ = state_.PatternFromSelection;
    ToggleKeyByMouse(state_, position);
  }
  session_.LitKeysChanged();
}

void KeyboardWindow::KeyboardDragStarted(int) {
  // Undoes the toggle of the press that began the drag. If keys 0 and 4 are lit and the drag
  // begins on key 4, the press turned 4 off; this lights it again. It must come before
  // WriteDragFile, whose title and notes are taken from the state.
  state_.PressedKeys = keysBeforePress_;
  state_.PatternFromSelection = fromSelectionBeforePress_;
  session_.LitKeysChanged();
  QString error;
  const QString path = WriteDragFile(KeyboardFileTitle(state_), {KeyboardGroup(state_)}, state_.MidiInstrument,
                                     state_.MidiOctave, state_.Language, &error);
  // An empty path means the file could not be written: the user sees the reason and no drag
  // starts.
  if (path.isEmpty()) {
    messages_.ShowError(error);
    return;
  }
  StartMidiFileDrag(keyboard_, path);
}

void KeyboardWindow::ShowSoundingKeys(const KeyPattern& keys) { keyboard_->setSounding(keys); }

void KeyboardWindow::BtnSolveClick() { dialogs_.Open(DialogId::Solve); }

void KeyboardWindow::BtnSaveClick() {
  // An existing file is replaced only when the user says so; a name typed
  // without an extension gets the chosen filter's, one typed with an
  // extension keeps it (and the extension picks the writer).
  SaveFileDialog dialog(this, QStringLiteral("Tonalix"), SaveFilter, {QStringLiteral("mid"), QStringLiteral("xp")},
                        state_.Language);
  const QString path = dialog.choose();
  if (path.isEmpty()) return;  // cancelled: nothing is written
  SaveTo(path);
}

void KeyboardWindow::SaveTo(const QString& path) {
  // SaveKeyboard takes the path as bytes, so encodeName turns it into the form the file system
  // uses. An empty result means success; otherwise it holds the message to show.
  if (const std::optional<std::string> error = SaveKeyboard(state_, QFile::encodeName(path).toStdString()))
    messages_.ShowError(QString::fromLocal8Bit(*error));
}

// The Play button, its shortcut and a right click on the keyboard all end up here.
void KeyboardWindow::BtnPlayClick() { play_.PlayKeyboard(); }

void KeyboardWindow::ShowLitKeys() {
  // Everything drawn is read afresh from the state, so one method can serve all three signals and
  // calling it again does no harm.
  const AppState& s = state_;
  keyboard_->setLeds(s.PressedKeys, s.BlinkPhase, s.LedColorOn, s.LedColorOff);
}

}  // namespace tonalix::ui
