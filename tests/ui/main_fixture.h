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

#include "midiout/PlaybackController.h"
#include "midiout/SequencerPlayer.h"
#include "ui/main/MainWindow.h"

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

// Builds the main window the way the start-up does, without showing it.
inline std::unique_ptr<ui::MainWindow> MakeMainform(const ProgramFolder& folder) {
  auto form = std::make_unique<ui::MainWindow>(folder.dir());
  form->SetPlayback(new PlaybackController(form->State(), TestPlayer(), form.get()));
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
    if (++*ticks > 250) timer->deleteLater();  // none came within 5 s
    else if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      *text = box->text();
      box->button(QMessageBox::Ok)->click();
      timer->deleteLater();
    }
  });
  timer->start();
}

}  // namespace tonalix::test
