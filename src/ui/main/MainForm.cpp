#include "ui/main/MainForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "midiout/PlaybackController.h"
#include "midiout/SequencerPlayer.h"
#include "model/AutoFind.h"
#include "model/Keys.h"
#include "model/Shortcuts.h"
#include "ui/dialogs/Texts.h"
#include "ui/dialogs/TitleBar.h"
#include "ui/main/KeyMapping.h"
#include "ui/main/ToolWindows.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/Cp1252.h"
#include "ui/widgets/GradientFill.h"
#include "ui/widgets/HintManager.h"
#include "ui/widgets/KeyboardWidget.h"
#include "ui/widgets/Led.h"

namespace tonalix::ui {

const QString TMainform::RightLabelText = QStringLiteral("Tonalix 4.0");
const QString TMainform::Caption = QStringLiteral("Tonalix 4.0");

namespace {

constexpr int SpeedButtonsHeight = 44;
constexpr int StatusLineHeight = 20;
constexpr int RightLabelOffset = 155;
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

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, int x) {
  auto* c = new QCheckBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setGeometry(x, 13, 54, 18);
  return c;
}

}  // namespace

TMainform::TMainform(const QString& programDir, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TMainform"));
  setWindowTitle(Caption);
  BuildControls();
  FormCreate(programDir);
  qApp->installEventFilter(this);
}

TMainform::~TMainform() {
  qApp->removeEventFilter(this);
  if (helpWindow_) delete helpWindow_.data();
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

  cbGrTon_ = MakeCheckBox(pnSpeedButtons_, "CBGrTon", 276);
  cbKeybd_ = MakeCheckBox(pnSpeedButtons_, "CBKeybd", 332);
  cbListe_ = MakeCheckBox(pnSpeedButtons_, "CBListe", 388);
  cbMemry_ = MakeCheckBox(pnSpeedButtons_, "CBMemry", 444);
  cbAtFnd_ = MakeCheckBox(pnSpeedButtons_, "CBAtFnd", 500);
  connect(cbGrTon_, &QCheckBox::clicked, this, [this](bool c) { CheckBoxClicked(state_.RootWindowVisible, c); });
  connect(cbKeybd_, &QCheckBox::clicked, this, [this](bool c) { CheckBoxClicked(state_.KeyboardWindowVisible, c); });
  connect(cbListe_, &QCheckBox::clicked, this, [this](bool c) { CheckBoxClicked(state_.ListWindowVisible, c); });
  connect(cbMemry_, &QCheckBox::clicked, this, [this](bool c) { CheckBoxClicked(state_.MemoryWindowVisible, c); });
  connect(cbAtFnd_, &QCheckBox::clicked, this, [this](bool c) { CheckBoxClicked(state_.AutoFindWindowVisible, c); });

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

  playback_ = new PlaybackController(state_, SequencerPlayer::Instance(), this);
  connect(playback_, &PlaybackController::failed, this, &TMainform::ShowError);

  ApplyTexts(this, LanguageEnglish);
  FormResize();
}

void TMainform::FormCreate(const QString& programDir) {
  QString dir = programDir;
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  SetFileNames(state_, QFile::encodeName(dir).toStdString());
  dataFile_ = std::make_unique<TIniFileExt>(state_.DataFileName);
  state_.NoteNames = EnglishNoteNames;
  ReadIniFile(*dataFile_, state_);
  BringIntoRange(state_);
  blinkTimer_->setInterval(state_.BlinkInterval);
  backgroundFill_->setColors(ColorFromBgr(state_.BackgroundFrom), ColorFromBgr(state_.BackgroundTo));
  ReadWindowPlacement(*dataFile_, "Application", *this);
  state_.FirstActivation = true;
  blinkTimer_->start();
}

void TMainform::CreateWindows(const std::function<void(int)>& windowCreated) {
  auto created = [&](int k) {
    if (windowCreated) windowCreated(k);
  };
  auto sizeOfMain = [this] { return size(); };
  grTon_ = new TMF_GrTon(*this);
  created(2);
  keybd_ = new TMF_Keybd(*this);
  created(3);
  liste_ = new TMF_Liste(*this);
  created(4);
  created(5);  // the memory window
  atFnd_ = new TMF_AtFnd(*this);
  created(6);
  for (ToolWindow* w : ToolWindows()) w->titleBar()->setMainWindowSizeProvider(sizeOfMain);
  // The about box, circle dialog, editor, play-order dialog, options and
  // solve dialogs.
  for (int k = 7; k <= 12; ++k) created(k);
}

std::vector<ToolWindow*> TMainform::ToolWindows() const {
  std::vector<ToolWindow*> out;
  for (ToolWindow* w : std::initializer_list<ToolWindow*>{grTon_, keybd_, liste_, atFnd_})
    if (w != nullptr) out.push_back(w);
  return out;
}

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

  ReadChordsFromInifile(*dataFile_, state_);
  ReadScalesFromInifile(*dataFile_, state_);

  ChangeLanguage(state_.Language);

  FormResize();
  repaint();
  backgroundFill_->show();

  state_.PlaybackBusy = false;
  ApplyHintRouting();

  OpenMidiInputPerMode();

  PressedKeysBerechnen(state_);
  UpdateDisplay();

  const std::array<std::pair<QWidget*, bool>, 4> shown{{{grTon_, state_.RootWindowVisible},
                                                        {keybd_, state_.KeyboardWindowVisible},
                                                        {liste_, state_.ListWindowVisible},
                                                        {atFnd_, state_.AutoFindWindowVisible}}};
  for (const auto& [w, flag] : shown)
    if (w != nullptr && flag) w->show();
  UpdateWindowStates();
  // The welcome window comes here once it exists.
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

void TMainform::MoveWindowsToStoredPositions() {
  // The dialogs' positions (editor, options, solve, circle, play order) stay
  // in WindowPositions for the dialogs to take when they open.
  const std::array<std::pair<QWidget*, int>, 4> windows{
      {{grTon_, PosGrTon}, {keybd_, PosKeybd}, {liste_, PosListe}, {atFnd_, PosAtFnd}}};
  for (const auto& [w, index] : windows) {
    if (w == nullptr) continue;
    const WindowPosition& p = state_.WindowPositions[static_cast<std::size_t>(index)];
    w->move(p.X, p.Y);
  }
}

void TMainform::StoreWindowPositions() {
  const std::array<std::pair<QWidget*, int>, 4> windows{
      {{grTon_, PosGrTon}, {keybd_, PosKeybd}, {liste_, PosListe}, {atFnd_, PosAtFnd}}};
  for (const auto& [w, index] : windows) {
    if (w == nullptr) continue;
    WindowPosition& p = state_.WindowPositions[static_cast<std::size_t>(index)];
    p.X = static_cast<std::int16_t>(w->x());
    p.Y = static_cast<std::int16_t>(w->y());
  }
}

void TMainform::OpenMidiInputPerMode() {
  // MIDI input is not built yet: the device stays closed whatever the mode.
  state_.MidiInOpen = false;
}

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
  const std::uint32_t on = state_.LedColorOn;
  const std::uint32_t off = state_.LedColorOff;
  if (grTon_ != nullptr)
    for (int root = 1; root <= 12; ++root) grTon_->LedKey(root)->setColor(root == state_.SelectedKey ? on : off);
  const bool chordMode = state_.KeyMode != ScaleMode;
  if (liste_ != nullptr) {
    liste_->LedChords()->setColor(chordMode ? on : off);
    liste_->LedScales()->setColor(chordMode ? off : on);
  }
  PressedKeysZeigen();
  if (chordMode) {
    if (grTon_ != nullptr)
      for (int k = 0; k <= 5; ++k) grTon_->BtnInv(k)->setEnabled(InversionButtonEnabled(state_, k));
    LowerInversionToLitKeys(state_);
    if (grTon_ != nullptr) {
      grTon_->BtnInv(AutomaticInversion)->setEnabled(AutomaticInversionButtonEnabled(state_));
      for (int k = -1; k <= 5; ++k) grTon_->LedInv(k)->setColor(state_.SelectedInversion == k ? on : off);
    }
  } else if (grTon_ != nullptr) {
    for (int k = -1; k <= 5; ++k) {
      grTon_->LedInv(k)->setColor(off);
      grTon_->BtnInv(k)->setEnabled(false);
    }
  }
  RunAutoFind();
}

void TMainform::PressedKeysZeigen() {
  if (keybd_ != nullptr)
    keybd_->Keyboard()->setLeds(state_.PressedKeys, state_.BlinkPhase, state_.LedColorOn, state_.LedColorOff);
}

void TMainform::RunAutoFind() {
  if (atFnd_ == nullptr) return;
  atFnd_->LAutoFound()->setText(
      FromCp1252(AutoFindChord(state_.PressedKeys, state_.ActiveChords(), state_.NoteNames)));
}

void TMainform::UpdateWindowStates() {
  // The memory window does not exist yet; its flag and check box still agree.
  const std::array<std::pair<QWidget*, bool>, 4> windows{{{grTon_, state_.RootWindowVisible},
                                                          {keybd_, state_.KeyboardWindowVisible},
                                                          {liste_, state_.ListWindowVisible},
                                                          {atFnd_, state_.AutoFindWindowVisible}}};
  for (const auto& [w, flag] : windows) {
    if (w == nullptr || w->isVisible() == flag) continue;
    w->setVisible(flag);
  }
  cbGrTon_->setChecked(state_.RootWindowVisible);
  cbKeybd_->setChecked(state_.KeyboardWindowVisible);
  cbListe_->setChecked(state_.ListWindowVisible);
  cbMemry_->setChecked(state_.MemoryWindowVisible);
  cbAtFnd_->setChecked(state_.AutoFindWindowVisible);
}

void TMainform::CheckBoxClicked(bool& flag, bool checked) {
  flag = checked;
  UpdateWindowStates();
}

void TMainform::LEDBlinkTimerTimer() {
  if (!state_.FlashingLeds) return;
  state_.BlinkPhase = !state_.BlinkPhase;
  PressedKeysZeigen();
}

// --- hints and texts ----------------------------------------------------

void TMainform::ApplyHintRouting() {
  HintManager::instance().setEnabled(state_.ShowHints);
  if (!state_.ShowHints) lHint_->setText(IdleHint);
}

void TMainform::OnLongHint(const QString& longHint) {
  if (state_.ShowHints) lHint_->setText(longHint);
}

void TMainform::ChangeLanguage(std::uint8_t language) {
  LanguageTargets t;
  t.Windows = {this, grTon_, liste_, keybd_, atFnd_};
  t.RefillList = [this] {
    if (liste_ != nullptr) liste_->FillForMode();
  };
  ui::ChangeLanguage(state_, language, t);
}

// --- shortcuts ----------------------------------------------------------

bool TMainform::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  // The same event reaches the focused control's parents when the control
  // does not take it; it counts once.
  if (e == lastKeyEvent_ && lastKeyReceiver_ && !lastKeyReceiver_->isWindow() &&
      lastKeyReceiver_->parentWidget() == w) {
    lastKeyReceiver_ = w;
    return false;
  }
  lastKeyEvent_ = e;
  lastKeyReceiver_ = w;
  QWidget* top = w->window();
  bool ours = top == this;
  for (ToolWindow* t : ToolWindows()) ours = ours || top == t;
  if (ours) {
    keyTarget_ = w;
    TasteAuswerten(VirtualKeyOf(*static_cast<QKeyEvent*>(e)), static_cast<QKeyEvent*>(e)->modifiers());
    keyTarget_ = nullptr;
    // A dialog opened by the shortcut sees key presses of its own while it is
    // open; this one still travels on to the parents and must count once.
    lastKeyEvent_ = e;
    lastKeyReceiver_ = w;
  }
  return false;  // the focused control still receives the key
}

void TMainform::TasteAuswerten(int virtualKey, Qt::KeyboardModifiers /*shift*/) {
  const Shortcut sc = LookUpShortcut(virtualKey);
  switch (sc.Action) {
    case ShortcutAction::None:
      return;
    case ShortcutAction::SelectRoot:
      state_.SelectedKey = static_cast<std::uint8_t>(sc.Value);
      SelectionChanged();
      return;
    case ShortcutAction::SelectInversion:
      state_.SelectedInversion = static_cast<std::int8_t>(sc.Value);
      SelectionChanged();
      return;
    case ShortcutAction::ScalesList:
      if (liste_ != nullptr) liste_->BtnScalesClick();
      return;
    case ShortcutAction::ChordsList:
      if (liste_ != nullptr) liste_->BtnChordsClick();
      return;
    case ShortcutAction::Solve:
      if (keybd_ != nullptr) keybd_->BtnSolveClick();
      return;
    case ShortcutAction::Save:
      if (keybd_ != nullptr) keybd_->BtnSaveClick();
      return;
    case ShortcutAction::Play:
      if (keybd_ != nullptr) keybd_->BtnPlayClick();
      return;
    case ShortcutAction::Edit:
      BtnEditClick();
      return;
    case ShortcutAction::Options:
      BtnOptionsClick();
      return;
    case ShortcutAction::About:
      BtnAboutClick();
      return;
    case ShortcutAction::Help:
      BtnHelpClick();
      return;
    case ShortcutAction::ListUp:
      if (liste_ != nullptr) liste_->MoveHighlight(-1);
      return;
    case ShortcutAction::ListDown:
      if (liste_ != nullptr) liste_->MoveHighlight(1);
      return;
  }
}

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

// --- tool bar -----------------------------------------------------------

void TMainform::BtnEditClick() {
  // The database editor opens here once it exists; after it closes the active
  // tables are stored, the list refilled and the display recomputed.
}

void TMainform::BtnOptionsClick() {
  // The options dialog opens here once it exists.
}

void TMainform::BtnAboutClick() {
  // The about box opens here once it exists.
}

void TMainform::BtnHelpClick() {
  const QString file = QFile::decodeName(QByteArray::fromStdString(HelpFileName(state_)));
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return;  // no help file shipped: nothing to show
  const QByteArray bytes = f.readAll();
  const QString text = FromCp1252(bytes.toStdString());
  if (!helpWindow_) {
    helpWindow_ = new QTextBrowser(nullptr);
    helpWindow_->setObjectName(QStringLiteral("HelpWindow"));
    helpWindow_->setAttribute(Qt::WA_DeleteOnClose, false);
    helpWindow_->resize(600, 500);
  }
  helpWindow_->setWindowTitle(QStringLiteral("Tonalix - ") + QFileInfo(file).fileName());
  if (Qt::mightBeRichText(text))
    helpWindow_->setHtml(text);
  else
    helpWindow_->setPlainText(text);
  helpWindow_->scrollToAnchor(QStringLiteral("ID_Inhalt"));
  helpWindow_->show();
  helpWindow_->raise();
  helpWindow_->activateWindow();
}

void TMainform::BtnExitClick() { close(); }

// --- close --------------------------------------------------------------

void TMainform::closeEvent(QCloseEvent* e) {
  if (closing_) {  // saved already; a second close request just closes
    e->accept();
    return;
  }
  if (playback_ != nullptr) playback_->Shutdown();
  StoreWindowPositions();
  if (const std::optional<std::string> error = SaveDataFile(state_, this)) {
    // Nothing was replaced: the program stays open so the user can make room
    // or fix the folder and close again.
    ShowError(QString::fromLocal8Bit(*error));  // ASCII around a file name
    e->ignore();
    return;
  }
  // The data file is released with the window; the MIDI input closes here
  // once it exists.
  closing_ = true;
  if (helpWindow_) helpWindow_->close();
  e->accept();  // the program ends with its last main window
}

void TMainform::ShowError(const QString& message) {
  QMessageBox::critical(this, Caption, message, QMessageBox::Ok);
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
int TMainform::Left() const { return x(); }
int TMainform::Top() const { return y(); }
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
