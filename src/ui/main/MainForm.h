#pragma once
// The main window: owner of the application state and the database, the tool
// bar with the window switches, the background, the status line with the
// hints, the display refresh, the shortcut handler and the close that saves.

#include <QPointer>
#include <QTextBrowser>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "datafile/IniFile.h"
#include "datafile/Settings.h"
#include "model/AppState.h"

class QCheckBox;
class QFrame;
class QLabel;
class QTimer;
class QToolButton;

namespace tonalix {
class PlaybackController;
}

namespace tonalix::ui {

class GradientFill;
class TMF_AtFnd;
class TMF_GrTon;
class TMF_Keybd;
class TMF_Liste;
class ToolWindow;

class TMainform : public QWidget, public WindowPlacement {
  Q_OBJECT
 public:
  // FormCreate: builds the file names from `programDir` (the folder of the
  // program file), opens the data file, fills the note names, reads the
  // settings and the placement and sets FirstActivation.
  explicit TMainform(const QString& programDir, QWidget* parent = nullptr);
  ~TMainform() override;

  // Creates the tool windows in the program's fixed window order. After the
  // k-th window of that order (k = 2..12; windows that this program does not
  // have yet count in their place) `windowCreated(k)` runs.
  void CreateWindows(const std::function<void(int)>& windowCreated = {});

  AppState& State() { return state_; }
  const AppState& State() const { return state_; }
  TIniFileExt& DataFile() { return *dataFile_; }
  PlaybackController* Playback() const { return playback_; }

  TMF_GrTon* GrTon() const { return grTon_; }
  TMF_Keybd* Keybd() const { return keybd_; }
  TMF_Liste* Liste() const { return liste_; }
  TMF_AtFnd* AtFnd() const { return atFnd_; }
  // The tool windows that exist, in the order root, keyboard, list, memory,
  // auto-find.
  std::vector<ToolWindow*> ToolWindows() const;

  QToolButton* BtnEdit() const { return btnEdit_; }
  QToolButton* BtnOptions() const { return btnOptions_; }
  QToolButton* BtnAbout() const { return btnAbout_; }
  QToolButton* BtnHelp() const { return btnHelp_; }
  QToolButton* BtnExit() const { return btnExit_; }
  QCheckBox* CBGrTon() const { return cbGrTon_; }
  QCheckBox* CBKeybd() const { return cbKeybd_; }
  QCheckBox* CBListe() const { return cbListe_; }
  QCheckBox* CBMemry() const { return cbMemry_; }
  QCheckBox* CBAtFnd() const { return cbAtFnd_; }
  QLabel* L_Hint() const { return lHint_; }
  QLabel* L_Right() const { return lRight_; }
  GradientFill* BackgroundFill() const { return backgroundFill_; }
  QTimer* LEDBlinkTimer() const { return blinkTimer_; }
  QTextBrowser* HelpWindow() const { return helpWindow_; }
  bool LowColourMode() const { return lowColour_; }
  // The control the key press being handled was sent to (during
  // TasteAuswerten only; else null).
  QWidget* KeyTarget() const { return keyTarget_; }
  // True once the close has saved the data file.
  bool Closing() const { return closing_; }

  // The first-activation sequence; runs once (FirstActivation).
  void FormActivate();

  // Refresh path 1: the selection changed.
  void SelectionChanged();
  // Refresh path 2: the lit keys changed by hand.
  void LitKeysChanged();

  void UpdateDisplay();
  void UpdateWindowStates();
  void PressedKeysZeigen();
  void RunAutoFind();
  void LEDBlinkTimerTimer();
  // Tooltips and status-line hints on or off per ShowHints.
  void ApplyHintRouting();
  void ChangeLanguage(std::uint8_t language);
  // Screens of 8 bits per pixel or fewer: solid title bars, a black
  // background, white hints.
  void ApplyLowColourMode();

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
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void BuildControls();
  void FormCreate(const QString& programDir);
  void FormResize();
  void MoveWindowsToStoredPositions();
  void StoreWindowPositions();
  void OpenMidiInputPerMode();
  void CheckBoxClicked(bool& flag, bool checked);
  void ShowError(const QString& message);
  void OnLongHint(const QString& longHint);

  AppState state_;
  std::unique_ptr<TIniFileExt> dataFile_;
  PlaybackController* playback_ = nullptr;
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
  QCheckBox* cbGrTon_ = nullptr;
  QCheckBox* cbKeybd_ = nullptr;
  QCheckBox* cbListe_ = nullptr;
  QCheckBox* cbMemry_ = nullptr;
  QCheckBox* cbAtFnd_ = nullptr;
  QLabel* lHint_ = nullptr;
  QLabel* lRight_ = nullptr;
  QTimer* blinkTimer_ = nullptr;
  QPointer<QTextBrowser> helpWindow_;

  TMF_GrTon* grTon_ = nullptr;
  TMF_Keybd* keybd_ = nullptr;
  TMF_Liste* liste_ = nullptr;
  TMF_AtFnd* atFnd_ = nullptr;

  // A key press travels from the focused control up to its window; the
  // shortcut handler sees it once.
  const QEvent* lastKeyEvent_ = nullptr;
  QPointer<QWidget> lastKeyReceiver_;
  QWidget* keyTarget_ = nullptr;
};

}  // namespace tonalix::ui
