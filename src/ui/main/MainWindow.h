#pragma once
// The main window: the tool bar with the dialog buttons and the tool-window
// switches, the background, the status line with the hints, the LED blink
// timer, the first activation and the close. The session (state, database,
// data file) is given to it; its tool windows and dialogs are kept by the
// window registry; the devices are handed in.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "ui/frame/WindowServices.h"

class QCheckBox;
class QFrame;
class QLabel;
class QTimer;
class QToolButton;

namespace tonalix {
class MidiInDevice;
class PlayRequests;
}  // namespace tonalix

namespace tonalix::ui {

class GradientFill;
class HelpViewer;
class MidiInputWiring;
class Session;
class ShortcutRouter;
class ToolkitTranslation;
class WidgetPlacement;
class WindowRegistry;

class MainWindow : public QWidget, public WindowHost, public UserMessages {
  Q_OBJECT

 signals:
  // The first activation has shown the windows (before the welcome window,
  // which waits for the user): what the start-up leaves for later may begin.
  void WindowsShown();

 public:
  // FormCreate's part of the window: its controls and texts, the blink
  // interval and background colours of the session's settings, the stored
  // placement (kept on the screen). `midiIn` may be null: the input then
  // stays closed whatever the mode. Playback failures are shown by whoever
  // owns the player (the start-up connects them to ShowError).
  MainWindow(Session& session, PlayRequests& play, MidiInDevice* midiIn = nullptr, QWidget* parent = nullptr);
  // The tool windows and dialogs are deleted first, while everything they
  // were given still exists.
  ~MainWindow() override;

  // Creates the tool windows and the dialogs in the program's window order;
  // after the k-th window of that order (k = 2..12) `windowCreated(k)` runs.
  void CreateWindows(const std::function<void(int)>& windowCreated = {});
  WindowRegistry& Windows() { return *registry_; }

  // The first show: maximized when the data file says so, so that the
  // window is mapped at its size once instead of mapped and then resized.
  void ShowInStoredState();
  // The first-activation sequence; runs once (FirstActivation).
  void FormActivate();
  // The shortcut handler: `virtualKey` is the key code (upper-case letter,
  // main-row digit, arrow); the shift state makes no difference.
  void TasteAuswerten(int virtualKey, Qt::KeyboardModifiers shift);
  // A second start asked for this instance: restore it when minimized, bring
  // it to the front with its tool windows above it.
  void BringToFront();

  // The end the user did not ask for in the program (a signal from a logout
  // or a closed terminal, the session manager's own end): the close's save
  // without a box, then the program ends.
  void EndWithoutAsking();
  // The session manager's request to save (a logout may still be
  // cancelled): the close's save; a failure is said in a box only when
  // `mayAsk`. Returns whether the data file was saved.
  bool SaveForSessionManager(bool mayAsk);
  // The last chance when the program is ending without its close (the
  // window system is gone): the save with the places the windows had last,
  // asking the window system nothing. Does nothing after the close.
  void SaveAtUnexpectedEnd();
  // Screens of 8 bits per pixel or fewer: solid title bars, a black
  // background, white hints.
  void ApplyLowColourMode();

  // The LED blink timer: the blink phase flips and the lit keys are drawn
  // again (only with flashing LEDs).
  void LEDBlinkTimerTimer();
  // Tooltips and status-line hints on or off per ShowHints.
  void ApplyHintRouting();

  void BtnEditClick();
  void BtnOptionsClick();
  void BtnAboutClick();
  void BtnHelpClick();
  void BtnExitClick();

  // WindowHost
  QWidget* Owner() override { return this; }
  bool LowColourMode() const override { return lowColour_; }
  bool Closing() const override { return closing_; }
  // UserMessages
  void ShowError(const QString& message) override;
  void ShowStatus(const QString& message) override;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void MaximizeWhenStored();
  void BuildControls();
  void FormResize();
  // The stored size limited to the screen, and the window moved onto it when
  // its title bar could not be grabbed (what fits stays as stored).
  void KeepOnScreen();
  // Once the window manager has framed the window: a frame larger than the
  // screen's available area is made to fit it, with the client inside.
  void KeepFrameOnScreen();
  void ApplyOptions();
  void ApplyBackgroundColours();
  void ShowWindowStates();
  void ShowWelcomeWindow();
  // The close's steps before the save, and after it.
  void PrepareEnd(bool askWindowSystem);
  void FinishEnd();
  void OnLongHint(const QString& longHint);

  Session& session_;
  PlayRequests& play_;
  std::unique_ptr<MidiInputWiring> midiIn_;
  std::unique_ptr<WidgetPlacement> placement_;
  bool lowColour_ = false;
  bool closing_ = false;
  bool frameFitted_ = false;  // KeepFrameOnScreen has seen the frame

  QFrame* toolBar_ = nullptr;
  QFrame* statusLine_ = nullptr;
  GradientFill* backgroundFill_ = nullptr;
  QLabel* lHint_ = nullptr;
  QLabel* lRight_ = nullptr;
  QTimer* blinkTimer_ = nullptr;
  // One per tool-window row, in the table's order.
  std::vector<QCheckBox*> windowSwitches_;

  ShortcutCommands commands_;
  std::unique_ptr<HelpViewer> help_;
  // Qt's own dialogs in the program's language.
  std::unique_ptr<ToolkitTranslation> toolkitTexts_;
  std::unique_ptr<WindowRegistry> registry_;
  // Last, so that it is the first to go: no key reaches a window being
  // taken down.
  std::unique_ptr<ShortcutRouter> shortcuts_;
};

}  // namespace tonalix::ui
