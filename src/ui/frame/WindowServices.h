#pragma once
// The small interfaces a window is given, each for one concern, so that a
// window's constructor says what it depends on:
//   WindowHost       the owner of the borderless windows (parent, low-colour
//                    mode, whether the program is ending)
//   DialogOpener     opens a dialog by its id
//   UserMessages     the error box and the status line
//   ShortcutCommands the commands a window offers to the shortcut keys
//   PlayRequests     playback (midiout/PlayRequests.h)
// and the state with its announcements (SessionState.h).

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "model/Shortcuts.h"

class QWidget;

namespace tonalix {
class PlayRequests;
}

namespace tonalix::ui {

class SessionState;

// The tool windows of the main window, in the program's window order.
enum class ToolId { Root, Keyboard, ChordList, Memory, AutoFind, Notation };
// The dialogs, in the program's window order (the welcome window last).
enum class DialogId { About, Circle, Editor, PlayOrder, Options, Solve, Welcome };

class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // The window that owns every tool window and dialog (their parent).
  virtual QWidget* Owner() = 0;
  // Screens of 8 bits per pixel or fewer: solid title bars.
  virtual bool LowColourMode() const = 0;
  // True once the program's close has begun (tool windows then really close).
  virtual bool Closing() const = 0;
};

class DialogOpener {
 public:
  virtual ~DialogOpener() = default;
  // Opens the dialog modally and returns its exec() result, or -1 without
  // doing anything when the program has no such dialog.
  virtual int Open(DialogId dialog) = 0;
};

class UserMessages {
 public:
  virtual ~UserMessages() = default;
  // An error box with an OK button over the program's windows.
  virtual void ShowError(const QString& message) = 0;
  // A message for the status line; it stays until the next hint replaces it.
  virtual void ShowStatus(const QString& message) = 0;
};

// The commands behind the shortcut keys that a window offers: the keyboard
// window its Solve, Save and Play, the list window its mode buttons and the
// highlight moves, the main window its tool-bar buttons. A command is given
// the control the key press went to (null when it was not a key press).
class ShortcutCommands {
 public:
  using Command = std::function<void(QWidget* keyTarget)>;
  void Provide(ShortcutAction action, Command command);
  // Runs the command of `action`; false when no window offers it.
  bool Run(ShortcutAction action, QWidget* keyTarget = nullptr) const;
  bool Offers(ShortcutAction action) const;

 private:
  std::array<Command, 32> commands_{};
};

// A window with texts beyond the text table (lists filled per language,
// computed hints). The language switch calls it after the table's texts are
// applied to the window.
class LanguageAware {
 public:
  virtual ~LanguageAware() = default;
  virtual void LanguageChanged(std::uint8_t language) = 0;
};

// Everything the window registry may hand to a window; each window's factory
// picks what the window uses.
struct WindowServices {
  WindowHost& Host;
  SessionState& Session;
  DialogOpener& Dialogs;
  UserMessages& Messages;
  ShortcutCommands& Commands;
  PlayRequests& Play;
};

}  // namespace tonalix::ui
