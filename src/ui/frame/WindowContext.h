#pragma once
// What every tool window and dialog is given instead of the main window: the
// one application state, the two refresh paths, the window states, the list
// refill, playback, the error box and the language. The main window
// implements it; tests give a window a context of their own.

#include <QSize>
#include <QString>
#include <cstdint>

#include "model/AppState.h"

class QWidget;

namespace tonalix::ui {

class WindowContext {
 public:
  virtual ~WindowContext() = default;

  // The state and the database; there is no second copy.
  virtual AppState& State() = 0;

  // Refresh path 1: the selection changed (keys recomputed, display refreshed).
  virtual void SelectionChanged() = 0;
  // Refresh path 2: the lit keys changed by hand (keys shown, auto-find).
  virtual void LitKeysChanged() = 0;
  // The whole display refresh without recomputing the keys.
  virtual void UpdateDisplay() = 0;
  // Shows and hides the tool windows per their visibility flags and sets the
  // main window's check boxes.
  virtual void UpdateWindowStates() = 0;
  // Refills the list window for the current KeyMode.
  virtual void RefillList() = 0;
  // The memory window's "Get" hints for the eight slots.
  virtual void UpdateGetHints() = 0;

  // Play requests through the playback controller; a request while a
  // playback runs is ignored, a failure shows the error box.
  virtual void PlayKeyboard() = 0;
  virtual void PlayMemory() = 0;

  // An error box with an OK button over the program's windows.
  virtual void ShowError(const QString& message) = 0;

  // Switches every window's texts, the tables, note name 12 and the option
  // lists to `language`; the caller refreshes afterwards.
  virtual void ChangeLanguage(std::uint8_t language) = 0;

  // The window that owns every tool window and dialog (their parent).
  virtual QWidget* OwnerWindow() = 0;
  // The main window's client size, which bounds where a window may be dragged.
  virtual QSize MainWindowSize() const = 0;
  // Screens of 8 bits per pixel or fewer.
  virtual bool LowColourMode() const = 0;
  // True once the program's close has begun (tool windows then really close).
  virtual bool Closing() const = 0;

  // The main window's steps after a dialog closed.
  // Options: blink phase and timer, hint routing, MIDI input per mode, display.
  virtual void AfterOptions() = 0;
  // Editor: active tables into the current language's tables, list refill,
  // keys recomputed and display refreshed.
  virtual void AfterEditor() = 0;

  // --- with defaults, so a test context needs none of these ---

  // The dialog of the main window's dialog table named `className` (its
  // objectName), opened modally; returns its exec() result, or -1 without
  // doing anything when the program has no such dialog.
  virtual int OpenDialog(const QString& className) {
    (void)className;
    return -1;
  }
  // A created tool window or dialog by its class name, or null.
  virtual QWidget* Window(const QString& className) const {
    (void)className;
    return nullptr;
  }
  // The control that received the key press the shortcut handler is
  // handling now; null outside the shortcut handler.
  virtual QWidget* KeyTarget() const { return nullptr; }
};

// A window with texts beyond the text table (lists filled per language,
// computed hints). The language switch calls it after the table's texts are
// applied to the window.
class LanguageAware {
 public:
  virtual ~LanguageAware() = default;
  virtual void LanguageChanged(std::uint8_t language) = 0;
};

}  // namespace tonalix::ui
