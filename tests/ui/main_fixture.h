#pragma once
// A main window built from a prepared program folder: a small data file of a
// few chords and scales in both languages, the tool windows created and the
// first activation run, as the program does at start.

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QPushButton>
#include <memory>

#include <QCheckBox>
#include <QLabel>
#include <QTextBrowser>
#include <QToolButton>

#include "midiout/PlaybackController.h"
#include "midiout/SequencerPlayer.h"
#include "ui/frame/SessionState.h"
#include "ui/main/MainWindow.h"
#include "ui/main/Session.h"
#include "ui/main/WidgetPlacement.h"
#include "ui/main/WindowRegistry.h"
#include "ui/tools/AutoFindWindow.h"
#include "ui/tools/ChordListWindow.h"
#include "ui/tools/KeyboardWindow.h"
#include "ui/tools/RootWindow.h"
#include "ui/widgets/GradientFill.h"

namespace tonalix::test {

// Entry 1 a triad, 2 a four-note chord, 3 a two-note interval; the scales a
// seven-note scale and the chromatic scale. The German tables are shorter.
inline const char* const SmallDatabase =
    "[Chords - English]\r\n"
    "Name01=Major\r\nKeys01=100010010000000000000000\r\n"
    "Name02=Seventh\r\nKeys02=100010010010000000000000\r\n"
    "Name03=Fifth\r\nKeys03=100000010000000000000000\r\n"
    "[Chords - German]\r\n"
    "Name01=Dur\r\nKeys01=100010010000000000000000\r\n"
    "Name02=Septime\r\nKeys02=100010010010000000000000\r\n"
    "[Scales - English]\r\n"
    "Name01=Major scale\r\nKeys01=101011010101000000000000\r\n"
    "Name02=Chromatic\r\nKeys02=111111111111000000000000\r\n"
    "[Scales - German]\r\n"
    "Name01=Dur-Tonleiter\r\nKeys01=101011010101000000000000\r\n";

class ProgramFolder {
 public:
  // `general` is put into [General] (CR LF lines, e.g. "Selected Chord=2\r\n").
  explicit ProgramFolder(const QString& general = QString(), const QString& extra = QString()) {
    text_ = QByteArray("[General]\r\nWelcome Message=0\r\n") + general.toUtf8() +
            "[Application]\r\nLeft=10\r\nTop=10\r\nWidth=640\r\nHeight=480\r\nWindowState=0\r\n" +
            extra.toUtf8() + SmallDatabase;
    QFile f(path("tonalix.dat"));
    if (f.open(QIODevice::WriteOnly)) f.write(text_);
  }
  QString dir() const { return dir_.path(); }
  QString path(const QString& name) const { return dir_.filePath(name); }
  const QByteArray& preparedText() const { return text_; }
  QByteArray read(const QString& name) const {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private:
  // A folder name beyond ASCII, as a user's may be: file names and the
  // messages that name them must come through whole.
  QTemporaryDir dir_{QDir::tempPath() + QStringLiteral("/tonalix-\u00fcbung-XXXXXX")};
  QByteArray text_;
};

// The player the test windows are given: one for the whole test program, as
// the program has one; it outlives every window.
inline SequencerPlayer& TestPlayer() {
  static SequencerPlayer player;
  return player;
}

// What the main window refers to, made before it and taken down after it:
// the session of the prepared folder and a playback controller over the
// test player.
struct MainWindowParts {
  explicit MainWindowParts(const QString& programDir)
      : session(QFile::encodeName(programDir).toStdString()), playback(session.Data(), TestPlayer()) {}
  ui::Session session;
  PlaybackController playback;
};

// A main window with its parts, built the way the start-up does (without
// showing it), and the test's ways into it: the state, the session's
// announcements, and its controls and windows found by their object names.
class TestMainWindow : private MainWindowParts, public ui::MainWindow {
 public:
  explicit TestMainWindow(const QString& programDir)
      : MainWindowParts(programDir), ui::MainWindow(session, playback) {
    QObject::connect(&playback, &PlaybackController::failed, this, &ui::MainWindow::ShowError);
  }

  AppState& State() { return session.Data(); }
  const AppState& State() const { return session.Data(); }
  ui::SessionState& Events() { return session.State(); }
  PlaybackController* Playback() { return &playback; }

  void SelectionChanged() { Events().SelectionChanged(); }
  void UpdateDisplay() { Events().UpdateDisplay(); }
  void ChangeLanguage(std::uint8_t language) { Events().ChangeLanguage(language); }

  template <typename T = QWidget>
  T* Find(const char* name) const {
    return findChild<T*>(QString::fromLatin1(name));
  }
  ui::RootWindow* GrTon() const { return Find<ui::RootWindow>("TMF_GrTon"); }
  ui::KeyboardWindow* Keybd() const { return Find<ui::KeyboardWindow>("TMF_Keybd"); }
  ui::ChordListWindow* Liste() const { return Find<ui::ChordListWindow>("TMF_Liste"); }
  ui::AutoFindWindow* AtFnd() const { return Find<ui::AutoFindWindow>("TMF_AtFnd"); }
  QWidget* Tool(const QString& name) const { return findChild<QWidget*>(name); }
  QWidget* Dialog(const QString& name) const { return findChild<QWidget*>(name); }
  QCheckBox* CheckBox(const char* name) const { return Find<QCheckBox>(name); }
  QCheckBox* CBGrTon() const { return CheckBox("CBGrTon"); }
  QCheckBox* CBKeybd() const { return CheckBox("CBKeybd"); }
  QCheckBox* CBListe() const { return CheckBox("CBListe"); }
  QCheckBox* CBMemry() const { return CheckBox("CBMemry"); }
  QCheckBox* CBAtFnd() const { return CheckBox("CBAtFnd"); }
  QToolButton* BtnEdit() const { return Find<QToolButton>("BtnEdit"); }
  QToolButton* BtnOptions() const { return Find<QToolButton>("BtnOptions"); }
  QToolButton* BtnAbout() const { return Find<QToolButton>("BtnAbout"); }
  QToolButton* BtnHelp() const { return Find<QToolButton>("BtnHelp"); }
  QToolButton* BtnExit() const { return Find<QToolButton>("BtnExit"); }
  QLabel* L_Hint() const { return Find<QLabel>("L_Hint"); }
  QLabel* L_Right() const { return Find<QLabel>("L_Right"); }
  ui::GradientFill* BackgroundFill() const { return Find<ui::GradientFill>("BackgroundFill"); }
  QTimer* LEDBlinkTimer() const { return Find<QTimer>("LEDBlinkTimer"); }
  // The help window, once a help file has been shown.
  static QTextBrowser* HelpWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("HelpWindow")) return qobject_cast<QTextBrowser*>(w);
    return nullptr;
  }
  std::vector<QWidget*> AllWindows() { return Windows().Windows(); }
  std::vector<ui::ToolWindow*> ToolWindows() { return Windows().ToolWindows(); }
  ui::WidgetPlacement Placement() { return ui::WidgetPlacement(*this); }
};

// Builds the main window the way the start-up does, without showing it.
inline std::unique_ptr<TestMainWindow> MakeMainform(const ProgramFolder& folder) {
  auto form = std::make_unique<TestMainWindow>(folder.dir());
  form->CreateWindows();
  form->FormActivate();
  return form;
}

// Answers the next modal message box with OK and returns its text through
// `text` (empty when none appeared).
inline void AnswerNextMessageBox(QString* text) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(20);
  auto ticks = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, text, ticks] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QAbstractButton* ok = box != nullptr ? box->button(QMessageBox::Ok) : nullptr;
    if (++*ticks > 250 || ok != nullptr) {
      // Answered, or none came within 5 s. Stopped at once: a deletion
      // asked for inside the box's own loop waits for an outer one.
      timer->stop();
      timer->deleteLater();
    }
    if (ok != nullptr) {
      *text = box->text();
      ok->click();
    }
  });
  timer->start();
}

}  // namespace tonalix::test
