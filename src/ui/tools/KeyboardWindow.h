#pragma once
// The keyboard window: three octaves with an LED on every key, and the
// Solve, Save and Play buttons.

#include <QPushButton>
#include <QString>

#include "ui/frame/ToolWindow.h"
#include "ui/frame/WindowServices.h"

namespace tonalix::ui {

class KeyboardWidget;

class KeyboardWindow : public ToolWindow, public LanguageAware {
  Q_OBJECT
 public:
  KeyboardWindow(WindowHost& host, SessionState& session, DialogOpener& dialogs, PlayRequests& play,
                 UserMessages& messages, ShortcutCommands& commands);

  KeyboardWidget* Keyboard() const { return keyboard_; }
  QPushButton* BtnSolve() const { return btnSolve_; }
  QPushButton* BtnSave() const { return btnSave_; }
  QPushButton* BtnPlay() const { return btnPlay_; }

  void KeyboardMouseDown(int position, Qt::MouseButton button);
  void BtnSolveClick();
  void BtnSaveClick();
  void BtnPlayClick();

  // Writes the lit keys to `path` (MIDI or pattern by its extension) and
  // shows a write error; the second half of Save, after the file dialog.
  void SaveTo(const QString& path);

  // The LEDs of the lit keys in the current blink phase.
  void ShowLitKeys();
  // The keys' spoken names follow the language.
  void LanguageChanged(std::uint8_t language) override;

  static const QString SaveFilter;

 private:
  KeyboardWidget* keyboard_ = nullptr;
  QPushButton* btnSolve_ = nullptr;
  QPushButton* btnSave_ = nullptr;
  QPushButton* btnPlay_ = nullptr;
  DialogOpener& dialogs_;
  PlayRequests& play_;
  UserMessages& messages_;
};

}  // namespace tonalix::ui
