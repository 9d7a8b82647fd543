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
  // The keys sounding now, pressed; the LEDs stay as they are.
  void ShowSoundingKeys(const KeyPattern& keys);
  // A drag from key `position`: the press that began it is taken back (it
  // was a drag, not a click), and the lit keys go out as a MIDI file.
  void KeyboardDragStarted(int position);

  static const QString SaveFilter;

 private:
  KeyboardWidget* keyboard_ = nullptr;
  QPushButton* btnSolve_ = nullptr;
  QPushButton* btnSave_ = nullptr;
  QPushButton* btnPlay_ = nullptr;
  DialogOpener& dialogs_;
  PlayRequests& play_;
  // The lit keys as they were before the last left press, for a drag.
  KeyPattern keysBeforePress_;
  bool fromSelectionBeforePress_ = false;
  UserMessages& messages_;
};

}  // namespace tonalix::ui
