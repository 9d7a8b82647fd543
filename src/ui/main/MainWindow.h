#pragma once
// The main window: owner of the application state and the database, the tool
// bar with the window switches, the background, the status line with the
// hints, the two refresh paths and the close that saves. It is the window
// context every tool window and dialog is given; its tool windows and dialogs
// are the rows of the window tables (WindowTables.h).

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "datafile/IniFile.h"
#include "datafile/Settings.h"
#include "model/AppState.h"
#include "ui/frame/WindowContext.h"

class QCheckBox;
class QFrame;
class QLabel;
class QTextBrowser;
class QTimer;
class QToolButton;

namespace tonalix {
class MidiInDevice;
class PlaybackController;
}

namespace tonalix::ui {

class DialogFrame;
class GradientFill;
class HelpViewer;
class ToolWindow;
class ShortcutRouter;
class AutoFindWindow;
class RootWindow;
class KeyboardWindow;
class ChordListWindow;
class ToolWindowFrame;
struct DialogRow;
struct ToolWindowRow;

class MainWindow : public QWidget, public WindowPlacement, public WindowContext {
  Q_OBJECT

 signals:
  // The first activation has shown the windows (before the welcome window,
  // which waits for the user): what the start-up leaves for later may begin.
  void WindowsShown();

 public:
  // FormCreate: builds the file names from `programDir` (the folder of the
  // program file), opens the data file, fills the note names, reads the
  // settings and the placement and sets FirstActivation.
  explicit MainWindow(const QString& programDir, QWidget* parent = nullptr);
  // `programDir` as the bytes the file system holds (any encoding).
  explicit MainWindow(const std::string& programDir, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The playback device, handed in at start-up (may stay null: play requests
  // then do nothing). Its failures show the error box.
  void SetPlayback(PlaybackController* playback);
  PlaybackController* Playback() const { return playback_; }
  // The MIDI input device, handed in at start-up (may stay null: the input
  // then stays closed). Each message it hands over runs refresh path 2.
  void SetMidiInput(MidiInDevice* device);
  MidiInDevice* MidiInput() const { return midiIn_; }

  // Creates the tool windows and the dialogs of the window tables in the
  // program's window order. After the k-th window of that order (k = 2..12;
  // rows without a window count in their place) `windowCreated(k)` runs.
  void CreateWindows(const std::function<void(int)>& windowCreated = {});

  const AppState& State() const { return state_; }
  TIniFileExt& DataFile() { return *dataFile_; }

  // The tool window or dialog of a table row by its class name; null when the
  // row has no window (yet).
  ToolWindow* Tool(const QString& className) const;
  DialogFrame* Dialog(const QString& className) const;
  RootWindow* GrTon() const;
  KeyboardWindow* Keybd() const;
  ChordListWindow* Liste() const;
  AutoFindWindow* AtFnd() const;
  // The tool windows that exist, in the table's order.
  std::vector<ToolWindowFrame*> ToolWindows() const;
  // The main window, every tool window and every dialog that exists.
  std::vector<QWidget*> Windows() const;
  // The main window or one of its tool windows (the windows whose key
  // presses are shortcuts).
  bool IsOwnWindow(const QWidget* window) const;

  QToolButton* BtnEdit() const { return btnEdit_; }
  QToolButton* BtnOptions() const { return btnOptions_; }
  QToolButton* BtnAbout() const { return btnAbout_; }
  QToolButton* BtnHelp() const { return btnHelp_; }
  QToolButton* BtnExit() const { return btnExit_; }
  // The check box of a tool-window row by its objectName ("CBMemry").
  QCheckBox* CheckBox(const QString& name) const;
  QCheckBox* CBGrTon() const { return CheckBox(QStringLiteral("CBGrTon")); }
  QCheckBox* CBKeybd() const { return CheckBox(QStringLiteral("CBKeybd")); }
  QCheckBox* CBListe() const { return CheckBox(QStringLiteral("CBListe")); }
  QCheckBox* CBMemry() const { return CheckBox(QStringLiteral("CBMemry")); }
  QCheckBox* CBAtFnd() const { return CheckBox(QStringLiteral("CBAtFnd")); }
  QLabel* L_Hint() const { return lHint_; }
  QLabel* L_Right() const { return lRight_; }
  GradientFill* BackgroundFill() const { return backgroundFill_; }
  QTimer* LEDBlinkTimer() const { return blinkTimer_; }
  QTextBrowser* HelpWindow() const;

  // The first-activation sequence; runs once (FirstActivation).
  void FormActivate();

  // --- WindowContext ---
  AppState& State() override { return state_; }
  void SelectionChanged() override;
  void LitKeysChanged() override;
  void UpdateDisplay() override;
  void UpdateWindowStates() override;
  void RefillList() override;
  void UpdateGetHints() override;
  void PlayKeyboard() override;
  void PlayMemory() override;
  void ShowError(const QString& message) override;
  void ChangeLanguage(std::uint8_t language) override;
  QWidget* OwnerWindow() override { return this; }
  QSize MainWindowSize() const override { return size(); }
  bool LowColourMode() const override { return lowColour_; }
  // True once the close has saved the data file.
  bool Closing() const override { return closing_; }
  void AfterOptions() override;
  void AfterEditor() override;
  int OpenDialog(const QString& className) override;
  QWidget* Window(const QString& className) const override;
  QWidget* KeyTarget() const override;

  void PressedKeysZeigen();
  void RunAutoFind();
  void LEDBlinkTimerTimer();
  // Tooltips and status-line hints on or off per ShowHints.
  void ApplyHintRouting();
  // Screens of 8 bits per pixel or fewer: solid title bars, a black
  // background, white hints.
  void ApplyLowColourMode();
  // A message of the start-up for the status line (it stays until the next
  // hint replaces it).
  void ShowStatusMessage(const QString& text);

  // The shortcut handler: `virtualKey` is the key code (upper-case letter,
  // main-row digit, arrow); the shift state makes no difference.
  void TasteAuswerten(int virtualKey, Qt::KeyboardModifiers shift);

  // A second start asked for this instance: restore it when minimized, bring
  // it to the front with its tool windows above it.
  void BringToFront();

  void BtnEditClick();
  void BtnOptionsClick();
  void BtnAboutClick();
  void BtnHelpClick();
  void BtnExitClick();

  // WindowPlacement: the main window's placement for the data file.
  int Left() const override;
  int Top() const override;
  int Width() const override;
  int Height() const override;
  int WindowState() const override;
  void SetLeft(int) override;
  void SetTop(int) override;
  void SetWidth(int) override;
  void SetHeight(int) override;
  void SetWindowState(int) override;

  // The text shown by the right-hand status label.
  static const QString RightLabelText;
  static const QString Caption;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;

 private:
  struct ToolSlot {
    const ToolWindowRow* Row;
    QCheckBox* Box;
    ToolWindow* Window;
  };
  struct DialogSlot {
    const DialogRow* Row;
    DialogFrame* Window;
  };

  void BuildControls();
  void FormCreate(const std::string& programDir);
  void FormResize();
  void MoveWindowsToStoredPositions();
  // The stored size limited to the screen, and the window moved onto it when
  // its title bar could not be grabbed (what fits stays as stored).
  void KeepMainWindowOnScreen();
  void StoreWindowPositions();
  void OpenMidiInputPerMode();
  void ShowWelcomeWindow();
  void OnLongHint(const QString& longHint);

  AppState state_;
  std::unique_ptr<TIniFileExt> dataFile_;
  // Which file the start read (the data file, or what stood in for it).
  DataFileSource dataSource_ = DataFileSource::None;
  std::string dataReadFrom_;
  std::string dataLocationError_;  // the user's data folder could not be made
  PlaybackController* playback_ = nullptr;
  MidiInDevice* midiIn_ = nullptr;
  bool lowColour_ = false;
  bool closing_ = false;

  QFrame* pnSpeedButtons_ = nullptr;
  QFrame* pnStatuszeile_ = nullptr;
  GradientFill* backgroundFill_ = nullptr;
  QToolButton* btnEdit_ = nullptr;
  QToolButton* btnOptions_ = nullptr;
  QToolButton* btnAbout_ = nullptr;
  QToolButton* btnHelp_ = nullptr;
  QToolButton* btnExit_ = nullptr;
  QLabel* lHint_ = nullptr;
  QLabel* lRight_ = nullptr;
  QTimer* blinkTimer_ = nullptr;

  std::vector<ToolSlot> tools_;
  std::vector<DialogSlot> dialogs_;
  std::unique_ptr<HelpViewer> help_;
  ShortcutRouter* shortcuts_ = nullptr;
};

}  // namespace tonalix::ui
