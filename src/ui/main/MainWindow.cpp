#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "datafile/DataLocation.h"
#include "midiin/MidiInput.h"
#include "midiout/PlaybackController.h"
#include "model/Keys.h"
#include "ui/frame/DialogFrame.h"
#include "ui/frame/Texts.h"
#include "ui/frame/TitleBar.h"
#include "ui/main/HelpViewer.h"
#include "ui/main/SaveFailedBox.h"
#include "ui/main/ShortcutRouter.h"
#include "ui/main/ToolWindows.h"
#include "ui/main/WindowTables.h"
#include "ui/widgets/Colors.h"
#include "ui/frame/Cp1252.h"
#include "ui/widgets/GradientFill.h"
#include "ui/widgets/HintManager.h"
#include "ui/frame/Program.h"

namespace tonalix::ui {

const QString MainWindow::RightLabelText = ProgramCaption;
const QString MainWindow::Caption = ProgramCaption;

namespace {

constexpr int SpeedButtonsHeight = 44;
constexpr int StatusLineHeight = 20;
constexpr int RightLabelOffset = 155;
constexpr int FirstCheckBoxX = 276;
constexpr int CheckBoxPitch = 56;
const QString PanelHint = QStringLiteral("|Tonalix");
const QString IdleHint = QStringLiteral("Tonalix");

QToolButton* MakeToolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, int x) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setAutoRaise(true);
  b->setIcon(parent->style()->standardIcon(icon));
  b->setIconSize(QSize(20, 20));
  b->setFocusPolicy(Qt::NoFocus);
  b->setGeometry(x, 2, 50, 40);
  return b;
}

}  // namespace

MainWindow::MainWindow(const QString& programDir, QWidget* parent)
    : MainWindow(QFile::encodeName(programDir).toStdString(), parent) {}

MainWindow::MainWindow(const std::string& programDir, QWidget* parent) : QWidget(parent), help_(new HelpViewer) {
  setObjectName(QStringLiteral("TMainform"));
  setWindowTitle(Caption);
  BuildControls();
  FormCreate(programDir);
  shortcuts_ = new ShortcutRouter(*this);
}

MainWindow::~MainWindow() {
  // The device outlives the window; nothing may reach the state after it.
  if (midiIn_ != nullptr) midiIn_->Detach();
}

void MainWindow::BuildControls() {
  // Design size and place; the data file's placement follows in FormCreate.
  setGeometry(116, 55, 640, 480);

  pnSpeedButtons_ = new QFrame(this);
  pnSpeedButtons_->setObjectName(QStringLiteral("PnSpeedButtons"));
  pnSpeedButtons_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  pnSpeedButtons_->setAutoFillBackground(true);

  btnEdit_ = MakeToolButton(pnSpeedButtons_, "BtnEdit", QStyle::SP_FileDialogDetailedView, 2);
  btnOptions_ = MakeToolButton(pnSpeedButtons_, "BtnOptions", QStyle::SP_FileDialogListView, 54);
  btnAbout_ = MakeToolButton(pnSpeedButtons_, "BtnAbout", QStyle::SP_MessageBoxInformation, 106);
  btnHelp_ = MakeToolButton(pnSpeedButtons_, "BtnHelp", QStyle::SP_DialogHelpButton, 158);
  btnExit_ = MakeToolButton(pnSpeedButtons_, "BtnExit", QStyle::SP_DialogCloseButton, 210);
  connect(btnEdit_, &QToolButton::clicked, this, &MainWindow::BtnEditClick);
  connect(btnOptions_, &QToolButton::clicked, this, &MainWindow::BtnOptionsClick);
  connect(btnAbout_, &QToolButton::clicked, this, &MainWindow::BtnAboutClick);
  connect(btnHelp_, &QToolButton::clicked, this, &MainWindow::BtnHelpClick);
  connect(btnExit_, &QToolButton::clicked, this, &MainWindow::BtnExitClick);

  // One check box per tool-window row: checking it sets the window's flag.
  int x = FirstCheckBoxX;
  for (const ToolWindowRow& row : ToolWindowTable()) {
    auto* box = new QCheckBox(pnSpeedButtons_);
    box->setObjectName(QString::fromLatin1(row.CheckBox));
    box->setGeometry(x, 13, 54, 18);
    x += CheckBoxPitch;
    bool AppState::*flag = row.Visible;
    connect(box, &QCheckBox::clicked, this, [this, flag](bool checked) {
      state_.*flag = checked;
      UpdateWindowStates();
    });
    tools_.push_back({&row, box, nullptr});
  }
  for (const DialogRow& row : DialogTable()) dialogs_.push_back({&row, nullptr});

  backgroundFill_ = new GradientFill(this);
  backgroundFill_->setObjectName(QStringLiteral("BackgroundFill"));
  backgroundFill_->setDirection(GradientFill::Vertical);
  backgroundFill_->setSteps(64);
  // Shown at the first activation, after the texts are set.
  backgroundFill_->hide();

  pnStatuszeile_ = new QFrame(this);
  pnStatuszeile_->setObjectName(QStringLiteral("PnStatuszeile"));
  pnStatuszeile_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  pnStatuszeile_->setAutoFillBackground(true);
  lHint_ = new QLabel(IdleHint, pnStatuszeile_);
  lHint_->setObjectName(QStringLiteral("L_Hint"));
  lHint_->setAlignment(Qt::AlignCenter);
  lRight_ = new QLabel(RightLabelText, pnStatuszeile_);
  lRight_->setObjectName(QStringLiteral("L_Right"));
  lRight_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

  HintManager& hints = HintManager::instance();
  hints.setHint(pnSpeedButtons_, PanelHint);
  hints.setHint(backgroundFill_, PanelHint);
  hints.setHint(pnStatuszeile_, PanelHint);
  connect(&hints, &HintManager::longHintChanged, this, &MainWindow::OnLongHint);

  blinkTimer_ = new QTimer(this);
  blinkTimer_->setObjectName(QStringLiteral("LEDBlinkTimer"));
  blinkTimer_->setInterval(500);
  connect(blinkTimer_, &QTimer::timeout, this, &MainWindow::LEDBlinkTimerTimer);

  ApplyTexts(this, LanguageEnglish);
  FormResize();
}

void MainWindow::FormCreate(const std::string& programDir) {
  // An installed program keeps its data in the user's folders; the first
  // start there brings the shipped database.
  const DataLocation location = SetFileNamesFor(state_, programDir);
  dataLocationError_ = PrepareDataLocation(location, programDir);
  OpenedDataFile opened = OpenDataFile(state_);
  dataSource_ = opened.Source;
  dataReadFrom_ = opened.ReadFrom;
  dataFile_ = std::make_unique<TIniFileExt>(std::move(opened.Ini));
  state_.NoteNames = EnglishNoteNames;
  ReadIniFile(*dataFile_, state_);
  BringIntoRange(state_);
  blinkTimer_->setInterval(state_.BlinkInterval);
  backgroundFill_->setColors(ColorFromBgr(state_.BackgroundFrom), ColorFromBgr(state_.BackgroundTo));
  ReadWindowPlacement(*dataFile_, "Application", *this);
  KeepMainWindowOnScreen();
  state_.FirstActivation = true;
  blinkTimer_->start();
}

void MainWindow::SetPlayback(PlaybackController* playback) {
  if (playback_ != nullptr) disconnect(playback_, nullptr, this, nullptr);
  playback_ = playback;
  if (playback_ != nullptr) connect(playback_, &PlaybackController::failed, this, &MainWindow::ShowError);
}

void MainWindow::SetMidiInput(MidiInDevice* device) {
  if (midiIn_ != nullptr) midiIn_->Detach();
  midiIn_ = device;
  if (midiIn_ != nullptr) midiIn_->Attach(state_, [this] { LitKeysChanged(); });
}

QTextBrowser* MainWindow::HelpWindow() const { return help_->Window(); }

QWidget* MainWindow::KeyTarget() const { return shortcuts_ != nullptr ? shortcuts_->KeyTarget() : nullptr; }

// --- first activation ---------------------------------------------------

void MainWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (state_.FirstActivation) QTimer::singleShot(0, this, &MainWindow::FormActivate);
}

bool MainWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && state_.FirstActivation && isVisible())
    QTimer::singleShot(0, this, &MainWindow::FormActivate);
  return QWidget::event(e);
}

void MainWindow::FormActivate() {
  if (!state_.FirstActivation) return;
  state_.FirstActivation = false;

  if (dataFile_->ReadInteger("Application", "WindowState", 2) == 2) setWindowState(windowState() | Qt::WindowMaximized);

  const QScreen* scr = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  state_.ColorDepth = static_cast<std::uint16_t>(scr != nullptr ? scr->depth() : 32);
  if (state_.ColorDepth <= 8) ApplyLowColourMode();

  MoveWindowsToStoredPositions();

  const bool shippedDatabase = ReadDatabaseOrDefault(*dataFile_, state_);

  ChangeLanguage(state_.Language);

  FormResize();
  repaint();
  backgroundFill_->show();

  state_.PlaybackBusy = false;
  ApplyHintRouting();

  OpenMidiInputPerMode();

  PressedKeysBerechnen(state_);
  UpdateDisplay();

  // Shows the tool windows per their flags.
  UpdateWindowStates();
  // A start that did not read the data file as it stands says so.
  std::string note = DataFileNote(dataSource_, dataReadFrom_, state_.Language);
  if (shippedDatabase) note += (note.empty() ? "" : "; ") + DefaultDatabaseNote(state_.Language);
  if (!note.empty()) ShowStatusMessage(FromCp1252(note));
  // Names the folder by the file system's own bytes.
  if (!dataLocationError_.empty()) ShowStatusMessage(QFile::decodeName(dataLocationError_.c_str()));
  emit WindowsShown();
  ShowWelcomeWindow();
}

void MainWindow::ApplyLowColourMode() {
  lowColour_ = true;
  for (ToolWindowFrame* w : ToolWindows()) w->titleBar()->setLowColour(true);
  // The stored colours stay as they are (they are saved at the close); only
  // the painting is solid black.
  backgroundFill_->setColors(Qt::black, Qt::black);
  backgroundFill_->setSteps(1);
  HintManager::applyStyle(true);
}

void MainWindow::OpenMidiInputPerMode() {
  if (midiIn_ != nullptr)
    OpenMidiInPerMode(state_, *midiIn_);
  else
    state_.MidiInOpen = false;  // no device handed in: closed whatever the mode
}

void MainWindow::ShowWelcomeWindow() {
  if (!state_.WelcomeMessage || Dialog(QStringLiteral("TDlgWelcome")) == nullptr) return;
  repaint();
  OpenDialog(QStringLiteral("TDlgWelcome"));
}

void MainWindow::ShowStatusMessage(const QString& text) { lHint_->setText(text); }

// --- the two refresh paths ----------------------------------------------

void MainWindow::SelectionChanged() {
  PressedKeysBerechnen(state_);
  UpdateDisplay();
}

void MainWindow::LitKeysChanged() {
  PressedKeysZeigen();
  RunAutoFind();
}

void MainWindow::UpdateDisplay() {
  // The one change of the state: in chord mode the inversion may not exceed
  // what the lit keys allow. Then every window shows the state.
  LowerInversionToLitKeys(state_);
  for (const ToolSlot& slot : tools_)
    if (slot.Window != nullptr) slot.Window->RefreshDisplay();
}

void MainWindow::PressedKeysZeigen() {
  if (KeyboardWindow* k = Keybd()) k->ShowLitKeys();
}

void MainWindow::RunAutoFind() {
  if (AutoFindWindow* a = AtFnd()) a->RunAutoFind();
}

void MainWindow::RefillList() {
  if (ChordListWindow* l = Liste()) l->FillForMode();
}

void MainWindow::UpdateGetHints() {
  for (const ToolSlot& slot : tools_)
    if (slot.Window != nullptr) slot.Window->UpdateHints();
}

void MainWindow::LEDBlinkTimerTimer() {
  if (!state_.FlashingLeds) return;
  state_.BlinkPhase = !state_.BlinkPhase;
  PressedKeysZeigen();
}

void MainWindow::AfterOptions() {
  state_.BlinkPhase = true;
  blinkTimer_->setInterval(state_.BlinkInterval);
  ApplyHintRouting();
  if (midiIn_ != nullptr) MidiInAfterOptions(state_, *midiIn_);
  UpdateDisplay();
}

void MainWindow::AfterEditor() {
  StoreActiveTables(state_);
  RefillList();
  // The memory's Get hints name entries of the tables just edited.
  UpdateGetHints();
  SelectionChanged();
}

// --- hints, texts, playback ---------------------------------------------

void MainWindow::ApplyHintRouting() {
  HintManager::instance().setEnabled(state_.ShowHints);
  if (!state_.ShowHints) lHint_->setText(IdleHint);
}

void MainWindow::OnLongHint(const QString& longHint) {
  if (state_.ShowHints) lHint_->setText(longHint);
}

void MainWindow::ChangeLanguage(std::uint8_t language) { ui::ChangeLanguage(*this, language, Windows()); }

void MainWindow::PlayKeyboard() {
  if (playback_ != nullptr) playback_->PlayKeyboard();
}

void MainWindow::PlayMemory() {
  if (playback_ != nullptr) playback_->PlayMemory();
}

void MainWindow::ShowError(const QString& message) {
  QMessageBox::critical(this, Caption, message, QMessageBox::Ok);
}

// --- shortcuts and the tool bar -----------------------------------------

void MainWindow::TasteAuswerten(int virtualKey, Qt::KeyboardModifiers shift) { shortcuts_->Run(virtualKey, shift); }

void MainWindow::BringToFront() {
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
  // A window manager keeps owned windows above their owner; without one the
  // raise above would cover them.
  for (ToolWindowFrame* w : ToolWindows())
    if (w->isVisible()) w->raise();
}

// The editor stores its tables itself when it closes (AfterEditor).
void MainWindow::BtnEditClick() { OpenDialog(QStringLiteral("TDlgEdit")); }

void MainWindow::BtnOptionsClick() {
  if (OpenDialog(QStringLiteral("TDlgOptions")) >= 0) AfterOptions();
}

void MainWindow::BtnAboutClick() { OpenDialog(QStringLiteral("TDlgAbout")); }

void MainWindow::BtnHelpClick() { help_->Show(HelpFileName(state_)); }

void MainWindow::BtnExitClick() { close(); }

// --- close --------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* e) {
  if (closing_) {  // saved already; a second close request just closes
    e->accept();
    return;
  }
  if (playback_ != nullptr) playback_->Shutdown();
  StoreWindowPositions();
  // A failed save replaced nothing: the user may make room or fix the
  // folder and try again, end without saving, or go back to the program.
  while (const std::optional<std::string> error = SaveDataFile(state_, this)) {
    const SaveFailedChoice choice =
        AskAfterFailedSave(this, QString::fromLocal8Bit(*error), state_.Language);  // ASCII around a file name
    if (choice == SaveFailedChoice::EndWithoutSaving) break;
    if (choice == SaveFailedChoice::BackToProgram) {
      e->ignore();
      return;
    }
  }
  // The data file is released with the window.
  if (midiIn_ != nullptr) CloseMidiInDevice(state_, *midiIn_);
  closing_ = true;
  help_->Close();
  e->accept();  // the program ends with its last main window
}

// --- geometry -----------------------------------------------------------

void MainWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FormResize();
}

void MainWindow::FormResize() {
  const int w = width();
  const int h = height();
  pnSpeedButtons_->setGeometry(0, 0, w, SpeedButtonsHeight);
  pnStatuszeile_->setGeometry(0, h - StatusLineHeight, w, StatusLineHeight);
  backgroundFill_->setGeometry(0, SpeedButtonsHeight, w, std::max(0, h - SpeedButtonsHeight - StatusLineHeight));
  const int right = w - RightLabelOffset;
  lHint_->setGeometry(4, 2, std::max(0, right - 8), StatusLineHeight - 4);
  lRight_->setGeometry(right, 2, RightLabelOffset - 4, StatusLineHeight - 4);
}

// The placement the data file stores is the window's real one: a maximized
// window gives its maximized bounds, which the next start shrinks a little
// and maximizes again, so the normal size does not creep.
int MainWindow::Left() const { return ScreenPosition(*this).x(); }
int MainWindow::Top() const { return ScreenPosition(*this).y(); }
int MainWindow::Width() const { return width(); }
int MainWindow::Height() const { return height(); }
int MainWindow::WindowState() const {
  if (isMinimized()) return WindowPlacement::Minimized;
  if (isMaximized()) return WindowPlacement::Maximized;
  return WindowPlacement::Normal;
}
void MainWindow::SetLeft(int v) { move(v, y()); }
void MainWindow::SetTop(int v) { move(x(), v); }
void MainWindow::SetWidth(int v) { resize(v, height()); }
void MainWindow::SetHeight(int v) { resize(width(), v); }
void MainWindow::SetWindowState(int v) {
  Qt::WindowStates s = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (v == WindowPlacement::Minimized) s |= Qt::WindowMinimized;
  if (v == WindowPlacement::Maximized) s |= Qt::WindowMaximized;
  setWindowState(s);
}

}  // namespace tonalix::ui
