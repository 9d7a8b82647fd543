#include "ui/main/MainForm.h"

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
#include "ui/dialogs/DialogFrame.h"
#include "ui/dialogs/Texts.h"
#include "ui/dialogs/TitleBar.h"
#include "ui/main/HelpViewer.h"
#include "ui/main/SaveFailedBox.h"
#include "ui/main/ShortcutRouter.h"
#include "ui/main/ToolWindows.h"
#include "ui/main/WindowTables.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/Cp1252.h"
#include "ui/widgets/GradientFill.h"
#include "ui/widgets/HintManager.h"
#include "ui/widgets/Program.h"

namespace tonalix::ui {

const QString TMainform::RightLabelText = ProgramCaption;
const QString TMainform::Caption = ProgramCaption;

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

TMainform::TMainform(const QString& programDir, QWidget* parent)
    : TMainform(QFile::encodeName(programDir).toStdString(), parent) {}

TMainform::TMainform(const std::string& programDir, QWidget* parent) : QWidget(parent), help_(new HelpViewer) {
  setObjectName(QStringLiteral("TMainform"));
  setWindowTitle(Caption);
  BuildControls();
  FormCreate(programDir);
  shortcuts_ = new ShortcutRouter(*this);
}

TMainform::~TMainform() {
  // The device outlives the window; nothing may reach the state after it.
  if (midiIn_ != nullptr) midiIn_->Detach();
}

void TMainform::BuildControls() {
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
  connect(btnEdit_, &QToolButton::clicked, this, &TMainform::BtnEditClick);
  connect(btnOptions_, &QToolButton::clicked, this, &TMainform::BtnOptionsClick);
  connect(btnAbout_, &QToolButton::clicked, this, &TMainform::BtnAboutClick);
  connect(btnHelp_, &QToolButton::clicked, this, &TMainform::BtnHelpClick);
  connect(btnExit_, &QToolButton::clicked, this, &TMainform::BtnExitClick);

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
  connect(&hints, &HintManager::longHintChanged, this, &TMainform::OnLongHint);

  blinkTimer_ = new QTimer(this);
  blinkTimer_->setObjectName(QStringLiteral("LEDBlinkTimer"));
  blinkTimer_->setInterval(500);
  connect(blinkTimer_, &QTimer::timeout, this, &TMainform::LEDBlinkTimerTimer);

  ApplyTexts(this, LanguageEnglish);
  FormResize();
}

void TMainform::FormCreate(const std::string& programDir) {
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

void TMainform::SetPlayback(PlaybackController* playback) {
  if (playback_ != nullptr) disconnect(playback_, nullptr, this, nullptr);
  playback_ = playback;
  if (playback_ != nullptr) connect(playback_, &PlaybackController::failed, this, &TMainform::ShowError);
}

void TMainform::SetMidiInput(MidiInDevice* device) {
  if (midiIn_ != nullptr) midiIn_->Detach();
  midiIn_ = device;
  if (midiIn_ != nullptr) midiIn_->Attach(state_, [this] { LitKeysChanged(); });
}

QTextBrowser* TMainform::HelpWindow() const { return help_->Window(); }

QWidget* TMainform::KeyTarget() const { return shortcuts_ != nullptr ? shortcuts_->KeyTarget() : nullptr; }

// --- first activation ---------------------------------------------------

void TMainform::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (state_.FirstActivation) QTimer::singleShot(0, this, &TMainform::FormActivate);
}

bool TMainform::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && state_.FirstActivation && isVisible())
    QTimer::singleShot(0, this, &TMainform::FormActivate);
  return QWidget::event(e);
}

void TMainform::FormActivate() {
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

void TMainform::ApplyLowColourMode() {
  lowColour_ = true;
  for (ToolWindow* w : ToolWindows()) w->titleBar()->setLowColour(true);
  // The stored colours stay as they are (they are saved at the close); only
  // the painting is solid black.
  backgroundFill_->setColors(Qt::black, Qt::black);
  backgroundFill_->setSteps(1);
  HintManager::applyStyle(true);
}

void TMainform::OpenMidiInputPerMode() {
  if (midiIn_ != nullptr)
    OpenMidiInPerMode(state_, *midiIn_);
  else
    state_.MidiInOpen = false;  // no device handed in: closed whatever the mode
}

void TMainform::ShowWelcomeWindow() {
  if (!state_.WelcomeMessage || Dialog(QStringLiteral("TDlgWelcome")) == nullptr) return;
  repaint();
  OpenDialog(QStringLiteral("TDlgWelcome"));
}

void TMainform::ShowStatusMessage(const QString& text) { lHint_->setText(text); }

// --- the two refresh paths ----------------------------------------------

void TMainform::SelectionChanged() {
  PressedKeysBerechnen(state_);
  UpdateDisplay();
}

void TMainform::LitKeysChanged() {
  PressedKeysZeigen();
  RunAutoFind();
}

void TMainform::UpdateDisplay() {
  // The one change of the state: in chord mode the inversion may not exceed
  // what the lit keys allow. Then every window shows the state.
  LowerInversionToLitKeys(state_);
  for (const ToolSlot& slot : tools_)
    if (slot.Window != nullptr) slot.Window->RefreshDisplay();
}

void TMainform::PressedKeysZeigen() {
  if (TMF_Keybd* k = Keybd()) k->ShowLitKeys();
}

void TMainform::RunAutoFind() {
  if (TMF_AtFnd* a = AtFnd()) a->RunAutoFind();
}

void TMainform::RefillList() {
  if (TMF_Liste* l = Liste()) l->FillForMode();
}

void TMainform::UpdateGetHints() {
  for (const ToolSlot& slot : tools_)
    if (slot.Window != nullptr) slot.Window->UpdateHints();
}

void TMainform::LEDBlinkTimerTimer() {
  if (!state_.FlashingLeds) return;
  state_.BlinkPhase = !state_.BlinkPhase;
  PressedKeysZeigen();
}

void TMainform::AfterOptions() {
  state_.BlinkPhase = true;
  blinkTimer_->setInterval(state_.BlinkInterval);
  ApplyHintRouting();
  if (midiIn_ != nullptr) MidiInAfterOptions(state_, *midiIn_);
  UpdateDisplay();
}

void TMainform::AfterEditor() {
  StoreActiveTables(state_);
  RefillList();
  // The memory's Get hints name entries of the tables just edited.
  UpdateGetHints();
  SelectionChanged();
}

// --- hints, texts, playback ---------------------------------------------

void TMainform::ApplyHintRouting() {
  HintManager::instance().setEnabled(state_.ShowHints);
  if (!state_.ShowHints) lHint_->setText(IdleHint);
}

void TMainform::OnLongHint(const QString& longHint) {
  if (state_.ShowHints) lHint_->setText(longHint);
}

void TMainform::ChangeLanguage(std::uint8_t language) { ui::ChangeLanguage(*this, language, Windows()); }

void TMainform::PlayKeyboard() {
  if (playback_ != nullptr) playback_->PlayKeyboard();
}

void TMainform::PlayMemory() {
  if (playback_ != nullptr) playback_->PlayMemory();
}

void TMainform::ShowError(const QString& message) {
  QMessageBox::critical(this, Caption, message, QMessageBox::Ok);
}

// --- shortcuts and the tool bar -----------------------------------------

void TMainform::TasteAuswerten(int virtualKey, Qt::KeyboardModifiers shift) { shortcuts_->Run(virtualKey, shift); }

void TMainform::BringToFront() {
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
  // A window manager keeps owned windows above their owner; without one the
  // raise above would cover them.
  for (ToolWindow* w : ToolWindows())
    if (w->isVisible()) w->raise();
}

// The editor stores its tables itself when it closes (AfterEditor).
void TMainform::BtnEditClick() { OpenDialog(QStringLiteral("TDlgEdit")); }

void TMainform::BtnOptionsClick() {
  if (OpenDialog(QStringLiteral("TDlgOptions")) >= 0) AfterOptions();
}

void TMainform::BtnAboutClick() { OpenDialog(QStringLiteral("TDlgAbout")); }

void TMainform::BtnHelpClick() { help_->Show(HelpFileName(state_)); }

void TMainform::BtnExitClick() { close(); }

// --- close --------------------------------------------------------------

void TMainform::closeEvent(QCloseEvent* e) {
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

void TMainform::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FormResize();
}

void TMainform::FormResize() {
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
int TMainform::Left() const { return ScreenPosition(*this).x(); }
int TMainform::Top() const { return ScreenPosition(*this).y(); }
int TMainform::Width() const { return width(); }
int TMainform::Height() const { return height(); }
int TMainform::WindowState() const {
  if (isMinimized()) return WindowPlacement::Minimized;
  if (isMaximized()) return WindowPlacement::Maximized;
  return WindowPlacement::Normal;
}
void TMainform::SetLeft(int v) { move(v, y()); }
void TMainform::SetTop(int v) { move(x(), v); }
void TMainform::SetWidth(int v) { resize(v, height()); }
void TMainform::SetHeight(int v) { resize(width(), v); }
void TMainform::SetWindowState(int v) {
  Qt::WindowStates s = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (v == WindowPlacement::Minimized) s |= Qt::WindowMinimized;
  if (v == WindowPlacement::Maximized) s |= Qt::WindowMaximized;
  setWindowState(s);
}

}  // namespace tonalix::ui
