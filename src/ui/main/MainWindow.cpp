#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "midiout/PlayRequests.h"
#include "model/NotationActions.h"
#include "model/WindowFit.h"
#include "ui/frame/Program.h"
#include "ui/frame/ScreenArea.h"
#include "ui/frame/SessionState.h"
#include "ui/frame/Texts.h"
#include "ui/frame/ToolWindow.h"
#include "ui/main/HelpViewer.h"
#include "ui/main/MidiInputWiring.h"
#include "ui/main/Session.h"
#include "ui/main/ShortcutRouter.h"
#include "ui/main/ToolkitTranslation.h"
#include "ui/main/WidgetPlacement.h"
#include "ui/main/WindowRegistry.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/GradientFill.h"
#include "ui/widgets/HintManager.h"
#include "ui/widgets/StyleIcon.h"

namespace tonalix::ui {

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
  b->setIcon(DeferredStandardIcon(parent, icon));
  b->setIconSize(QSize(20, 20));
  b->setFocusPolicy(Qt::NoFocus);
  b->setGeometry(x, 2, 50, 40);
  return b;
}

}  // namespace

MainWindow::MainWindow(Session& session, PlayRequests& play, MidiInDevice* midiIn, QWidget* parent)
    : QWidget(parent),
      session_(session),
      play_(play),
      midiIn_(std::make_unique<MidiInputWiring>(session.State(), midiIn)),
      placement_(std::make_unique<WidgetPlacement>(*this)),
      help_(std::make_unique<HelpViewer>()),
      toolkitTexts_(std::make_unique<ToolkitTranslation>()),
      registry_(std::make_unique<WindowRegistry>(*this, session.State())) {
  setObjectName(QStringLiteral("TMainform"));
  setWindowTitle(ProgramCaption);
  BuildControls();

  // The session has read the settings: the blink interval, the background
  // colours and the stored placement, kept on the screen.
  const AppState& s = session_.Data();
  blinkTimer_->setInterval(s.BlinkInterval);
  ApplyBackgroundColours();
  ReadWindowPlacement(session_.DataFile(), "Application", *placement_);
  KeepOnScreen();
  blinkTimer_->start();

  SessionState& events = session_.State();
  connect(&events, &SessionState::optionsChanged, this, &MainWindow::ApplyOptions);
  connect(&events, &SessionState::windowStatesChanged, this, &MainWindow::ShowWindowStates);
  // An open help window changes to the new language's file at once.
  connect(&events, &SessionState::languageChanged, this, [this](std::uint8_t language) {
    toolkitTexts_->Apply(language);
    help_->Follow(HelpFileName(session_.Data()), language);
  });
  commands_.Provide(ShortcutAction::Edit, [this](QWidget*) { BtnEditClick(); });
  commands_.Provide(ShortcutAction::Options, [this](QWidget*) { BtnOptionsClick(); });
  commands_.Provide(ShortcutAction::About, [this](QWidget*) { BtnAboutClick(); });
  commands_.Provide(ShortcutAction::Help, [this](QWidget*) { BtnHelpClick(); });
  // F6 shows or hides the notation window as its switch does; F7 and F8
  // switch the spelling options, and every name shown follows at once.
  commands_.Provide(ShortcutAction::NotationWindow, [this](QWidget*) {
    AppState& st = session_.Data();
    st.NotationWindowVisible = !st.NotationWindowVisible;
    session_.State().WindowStatesChanged();
  });
  commands_.Provide(ShortcutAction::SpellByKey, [this](QWidget*) {
    SwitchSpellByKey(session_.Data());
    session_.State().SlotsChanged();
    session_.State().UpdateDisplay();
  });
  commands_.Provide(ShortcutAction::NameTheBass, [this](QWidget*) {
    SwitchNameTheBass(session_.Data());
    session_.State().UpdateDisplay();
  });
  shortcuts_ = std::make_unique<ShortcutRouter>(events, *registry_, commands_);
}

MainWindow::~MainWindow() {
  shortcuts_.reset();
  registry_->DestroyWindows();
}

void MainWindow::BuildControls() {
  // Design size and place; the data file's placement follows.
  setGeometry(116, 55, 640, 480);

  toolBar_ = new QFrame(this);
  toolBar_->setObjectName(QStringLiteral("PnSpeedButtons"));
  toolBar_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  toolBar_->setAutoFillBackground(true);

  struct Button {
    const char* Name;
    QStyle::StandardPixmap Icon;
    void (MainWindow::*Click)();
  };
  const Button buttons[] = {{"BtnEdit", QStyle::SP_FileDialogDetailedView, &MainWindow::BtnEditClick},
                            {"BtnOptions", QStyle::SP_FileDialogListView, &MainWindow::BtnOptionsClick},
                            {"BtnAbout", QStyle::SP_MessageBoxInformation, &MainWindow::BtnAboutClick},
                            {"BtnHelp", QStyle::SP_DialogHelpButton, &MainWindow::BtnHelpClick},
                            {"BtnExit", QStyle::SP_DialogCloseButton, &MainWindow::BtnExitClick}};
  int bx = 2;
  for (const Button& b : buttons) {
    QToolButton* button = MakeToolButton(toolBar_, b.Name, b.Icon, bx);
    connect(button, &QToolButton::clicked, this, b.Click);
    bx += 52;
  }

  // One check box per tool-window row: checking it sets the window's flag.
  int x = FirstCheckBoxX;
  for (const ToolWindowRow& row : ToolWindowTable()) {
    auto* box = new QCheckBox(toolBar_);
    box->setObjectName(QString::fromLatin1(row.CheckBox));
    box->setGeometry(x, 13, 54, 18);
    x += CheckBoxPitch;
    bool AppState::*flag = row.Visible;
    connect(box, &QCheckBox::clicked, this, [this, flag](bool checked) {
      session_.Data().*flag = checked;
      session_.State().WindowStatesChanged();
    });
    windowSwitches_.push_back(box);
  }

  backgroundFill_ = new GradientFill(this);
  backgroundFill_->setObjectName(QStringLiteral("BackgroundFill"));
  backgroundFill_->setDirection(GradientFill::Vertical);
  backgroundFill_->setSteps(64);
  // Shown at the first activation, after the texts are set.
  backgroundFill_->hide();

  statusLine_ = new QFrame(this);
  statusLine_->setObjectName(QStringLiteral("PnStatuszeile"));
  statusLine_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  statusLine_->setAutoFillBackground(true);
  lHint_ = new QLabel(IdleHint, statusLine_);
  lHint_->setObjectName(QStringLiteral("L_Hint"));
  lHint_->setAlignment(Qt::AlignCenter);
  lRight_ = new QLabel(ProgramCaption, statusLine_);
  lRight_->setObjectName(QStringLiteral("L_Right"));
  lRight_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

  HintManager& hints = HintManager::instance();
  hints.setHint(toolBar_, PanelHint);
  hints.setHint(backgroundFill_, PanelHint);
  hints.setHint(statusLine_, PanelHint);
  connect(&hints, &HintManager::longHintChanged, this, &MainWindow::OnLongHint);

  blinkTimer_ = new QTimer(this);
  blinkTimer_->setObjectName(QStringLiteral("LEDBlinkTimer"));
  blinkTimer_->setInterval(500);
  connect(blinkTimer_, &QTimer::timeout, this, &MainWindow::LEDBlinkTimerTimer);

  ApplyTexts(this, LanguageEnglish);
  FormResize();
}

void MainWindow::CreateWindows(const std::function<void(int)>& windowCreated) {
  const WindowServices services{*this, session_.State(), *registry_, *this, commands_, play_};
  registry_->CreateWindows(services, windowCreated);
}

// --- first activation ---------------------------------------------------

void MainWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (session_.Data().FirstActivation) QTimer::singleShot(0, this, &MainWindow::FormActivate);
}

bool MainWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && session_.Data().FirstActivation && isVisible())
    QTimer::singleShot(0, this, &MainWindow::FormActivate);
  // The frame is known once the window manager has put the window into it,
  // which the window learns as a move.
  if (!frameFitted_ && (e->type() == QEvent::Move || e->type() == QEvent::WindowActivate) && isVisible())
    KeepFrameOnScreen();
  return QWidget::event(e);
}

void MainWindow::MaximizeWhenStored() {
  // A window already maximized stays as it is.
  if (session_.DataFile().ReadInteger("Application", "WindowState", 2) == 2)
    setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::ShowInStoredState() {
  MaximizeWhenStored();
  show();
}

void MainWindow::FormActivate() {
  AppState& s = session_.Data();
  if (!s.FirstActivation) return;
  s.FirstActivation = false;

  MaximizeWhenStored();

  const QScreen* scr = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  s.ColorDepth = static_cast<std::uint16_t>(scr != nullptr ? scr->depth() : 32);
  if (s.ColorDepth <= 8) ApplyLowColourMode();

  // The first start's layout (the shipped data file's places) fits the
  // screen; a data file without places keeps the default ones.
  if (s.WelcomeMessage && session_.DataFile().SectionExists("Positions")) registry_->FitFirstLayoutToScreen();
  registry_->MoveToStoredPositions();

  const bool shippedDatabase = session_.ReadDatabase();

  session_.State().ChangeLanguage(s.Language);

  FormResize();
  repaint();
  backgroundFill_->show();

  s.PlaybackBusy = false;
  ApplyHintRouting();

  midiIn_->OpenPerMode();

  // The keys of the selection, the display, then the tool windows per
  // their flags.
  session_.State().SelectionChanged();
  ShowWindowStates();
  // A start that did not read the data file as it stands says so.
  for (const QString& note : session_.StartNotes(shippedDatabase)) ShowStatus(note);
  emit WindowsShown();
  // A data file that is there but cannot be read is said at once; it is
  // kept as it is.
  if (const QString warning = session_.StartWarning(); !warning.isEmpty())
    QMessageBox::warning(this, ProgramCaption, warning, QMessageBox::Ok);
  ShowWelcomeWindow();
}

void MainWindow::ApplyLowColourMode() {
  lowColour_ = true;
  registry_->SetLowColour();
  // The stored colours stay as they are (they are saved at the close); only
  // the painting is solid black.
  backgroundFill_->setColors(Qt::black, Qt::black);
  backgroundFill_->setSteps(1);
  HintManager::applyStyle(true);
}

void MainWindow::ApplyBackgroundColours() {
  if (lowColour_) return;
  const AppState& s = session_.Data();
  backgroundFill_->setColors(ColorFromBgr(s.BackgroundFrom), ColorFromBgr(s.BackgroundTo));
}

void MainWindow::ShowWelcomeWindow() {
  if (!session_.Data().WelcomeMessage || registry_->Dialog(DialogId::Welcome) == nullptr) return;
  repaint();
  registry_->Open(DialogId::Welcome);
}

void MainWindow::ShowStatus(const QString& text) { lHint_->setText(text); }

void MainWindow::ShowWindowStates() {
  registry_->ApplyWindowStates();
  const AppState& s = session_.Data();
  const std::vector<ToolWindowRow>& rows = ToolWindowTable();
  for (std::size_t i = 0; i < rows.size() && i < windowSwitches_.size(); ++i)
    windowSwitches_[i]->setChecked(s.*(rows[i].Visible));
}

void MainWindow::LEDBlinkTimerTimer() {
  AppState& s = session_.Data();
  if (!s.FlashingLeds) return;
  s.BlinkPhase = !s.BlinkPhase;
  session_.State().BlinkPhaseChanged();
}

void MainWindow::ApplyOptions() {
  blinkTimer_->setInterval(session_.Data().BlinkInterval);
  ApplyHintRouting();
  // The background takes the new colours at once (in the low-colour mode it
  // stays flat black).
  ApplyBackgroundColours();
  midiIn_->AfterOptions();
}

// --- hints, messages ------------------------------------------------------

void MainWindow::ApplyHintRouting() {
  const bool show = session_.Data().ShowHints;
  HintManager::instance().setEnabled(show);
  if (!show) lHint_->setText(IdleHint);
}

void MainWindow::OnLongHint(const QString& longHint) {
  if (session_.Data().ShowHints) lHint_->setText(longHint);
}

void MainWindow::ShowError(const QString& message) {
  QMessageBox::critical(this, ProgramCaption, message, QMessageBox::Ok);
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
  for (ToolWindow* w : registry_->ToolWindows())
    if (w->isVisible()) w->raise();
}

// The editor announces its tables itself when it closes.
void MainWindow::BtnEditClick() { registry_->Open(DialogId::Editor); }

void MainWindow::BtnOptionsClick() {
  if (registry_->Open(DialogId::Options) >= 0) session_.State().OptionsChanged();
}

void MainWindow::BtnAboutClick() { registry_->Open(DialogId::About); }

void MainWindow::BtnHelpClick() {
  const AppState& s = session_.Data();
  if (const QString error = help_->Show(HelpFileName(s), s.Language); !error.isEmpty()) ShowError(error);
}

void MainWindow::BtnExitClick() { close(); }

// --- close --------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* e) {
  if (closing_) {  // saved already; a second close request just closes
    e->accept();
    return;
  }
  PrepareEnd(true);
  // A failed save replaced nothing: the user may make room or fix the
  // folder and try again, save elsewhere, end without saving, or go back to
  // the program.
  if (!session_.SaveAtClose(*placement_, this)) {
    e->ignore();
    return;
  }
  FinishEnd();
  e->accept();  // the program ends with its last main window
}

void MainWindow::PrepareEnd(bool askWindowSystem) {
  play_.Shutdown();
  registry_->StorePositions(askWindowSystem);
}

void MainWindow::FinishEnd() {
  midiIn_->Close();
  closing_ = true;
  help_->Close();
}

void MainWindow::EndWithoutAsking() {
  if (!closing_) {
    PrepareEnd(true);
    // Whatever the save says, the program ends: nobody is there to answer,
    // and a failed save replaced nothing.
    const QString error = session_.SaveWithoutAsking(*placement_);
    if (!error.isEmpty()) qWarning("%s", qPrintable(error));
    FinishEnd();
  }
  // A dialog or a box that is open ends with the program.
  for (int i = 0; i < 8; ++i) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->close()) break;
  }
  close();
}

bool MainWindow::SaveForSessionManager(bool mayAsk) {
  if (closing_) return true;
  registry_->StorePositions(true);
  const QString error = session_.SaveWithoutAsking(*placement_);
  if (error.isEmpty()) return true;
  if (mayAsk)
    ShowError(error);
  else
    qWarning("%s", qPrintable(error));
  return false;
}

void MainWindow::SaveAtUnexpectedEnd() {
  if (closing_) return;
  PrepareEnd(false);
  const QString error = session_.SaveWithoutAsking(*placement_);
  if (!error.isEmpty()) qWarning("%s", qPrintable(error));
  closing_ = true;
}

// --- geometry -----------------------------------------------------------

void MainWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FormResize();
}

void MainWindow::FormResize() {
  const int w = width();
  const int h = height();
  toolBar_->setGeometry(0, 0, w, SpeedButtonsHeight);
  statusLine_->setGeometry(0, h - StatusLineHeight, w, StatusLineHeight);
  backgroundFill_->setGeometry(0, SpeedButtonsHeight, w, std::max(0, h - SpeedButtonsHeight - StatusLineHeight));
  const int right = w - RightLabelOffset;
  lHint_->setGeometry(4, 2, std::max(0, right - 8), StatusLineHeight - 4);
  lRight_->setGeometry(right, 2, RightLabelOffset - 4, StatusLineHeight - 4);
}

void MainWindow::KeepOnScreen() {
  const std::vector<ScreenRect> screens = AvailableScreens();
  if (screens.empty()) return;
  const ScreenRect stored{x(), y(), width(), height()};
  ScreenRect r = LimitToScreen(stored, screens.front());
  r = KeepReachable(r, screens);
  if (r.Width != stored.Width || r.Height != stored.Height) resize(r.Width, r.Height);
  if (r.X != stored.X || r.Y != stored.Y) move(r.X, r.Y);
}

void MainWindow::KeepFrameOnScreen() {
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  if (frame == client) return;  // not framed (yet), or no window manager
  frameFitted_ = true;
  if (isMaximized() || isFullScreen() || screen() == nullptr) return;
  const QRect a = screen()->availableGeometry();
  const FrameMargins margins{client.left() - frame.left(), client.top() - frame.top(),
                             frame.right() - client.right(), frame.bottom() - client.bottom()};
  const ScreenRect stored{frame.x(), frame.y(), client.width(), client.height()};
  const ScreenRect r = FitFrameToArea(stored, margins, {a.x(), a.y(), a.width(), a.height()});
  if (r == stored) return;
  resize(r.Width, r.Height);
  move(r.X, r.Y);
}

}  // namespace tonalix::ui
