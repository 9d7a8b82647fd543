// The about box: its pictures, texts and LEDs at their places on black, the
// LED wave frame by frame, the reveal of the logo and the four lines at every
// opening, and the timer that runs only while the box is open.

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTimer>
#include <QVariantAnimation>
#include <QtTest>

#include "main_fixture.h"
#include "ModalKeys.h"
#include "model/AboutWave.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/frame/TitleBar.h"
#include "ui/widgets/Led.h"
#include "WindowTestKit.h"

using namespace tonalix;
using namespace tonalix::ui;

// Each test function and each data row gets a new kit and box from init(), so no test sees a frame
// counter or reveal state left by another. The wave is checked in two ways: with the timer stopped
// and TimerTimer() called by hand, where exact frames matter, and with the real timer running in
// the event loop, where opening and closing matter.
class DlgAboutTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    ctx_ = new test::TestWindows;
    dlg_ = new AboutDialog(*ctx_, ctx_->session);
  }
  void cleanup() {
    // The box was given the kit and its session when it was built, so it has to go before them.
    delete dlg_;
    delete ctx_;
  }

  void layoutOnBlack() {
    QCOMPARE(dlg_->size(), QSize(304, 382));
    QCOMPARE(dlg_->objectName(), QStringLiteral("TDlgAbout"));
    QVERIFY(dlg_->isModal());
    QCOMPARE(dlg_->positionIndex(), int(DialogFrame::Centred));
    QCOMPARE(dlg_->panel()->palette().color(QPalette::Window), QColor(Qt::black));
    QCOMPARE(dlg_->titleBar()->kind(), TitleBar::DialogBar);
    QCOMPARE(dlg_->Logo()->geometry(), QRect(33, 29, 228, 54));
    QCOMPARE(dlg_->findChild<QLabel*>(QStringLiteral("Credits"))->geometry(), QRect(13, 130, 284, 20));
    for (int k = 1; k <= 10; ++k) {
      // From Led 1 to Led 9 each step goes 20 pixels right and one pixel up: Led 1 is at (55, 93),
      // Led 9 at (215, 85). Led 10 breaks the horizontal step, with x 234 where the rule would
      // give 235, hence the special case.
      QCOMPARE(dlg_->led(k)->geometry(), QRect(k < 10 ? 55 + 20 * (k - 1) : 234, 93 - (k - 1), 12, 5));
      // Red is in the lowest byte of a packed colour, so 0x804000 is blue 128, green 64 and red 0.
      // This is the dark state of an LED.
      QCOMPARE(dlg_->led(k)->color(), 0x804000u);  // RGB 0,64,128
    }
    QCOMPARE(dlg_->led(10)->pos(), QPoint(234, 84));
    QLabel* version = dlg_->findChild<QLabel*>(QStringLiteral("LVersion"));
    QCOMPARE(version->text(), QStringLiteral("Version 4.0"));
    QCOMPARE(version->pos(), QPoint(128, 104));
    QVERIFY(version->font().bold() && version->font().italic());
    QCOMPARE(version->palette().color(QPalette::WindowText), QColor(Qt::white));
    const auto& lines = dlg_->EffectLines();
    // Where this build comes from, not a homepage that is not there.
    QCOMPARE(lines[0]->text(), QStringLiteral("This copy was built from the Tonalix sources"));
    QCOMPARE(lines[1]->text(), QStringLiteral("(make run, make install or make package)"));
    const QPoint places[4] = {{36, 214}, {31, 232}, {31, 252}, {31, 269}};
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(lines[static_cast<std::size_t>(i)]->pos(), places[i]);
      QVERIFY(lines[static_cast<std::size_t>(i)]->alignment() & Qt::AlignHCenter);
    }
    QCOMPARE(lines[0]->palette().color(QPalette::WindowText), QColor(192, 192, 192));
    QCOMPARE(lines[2]->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(dlg_->findChild<QLabel*>(QStringLiteral("LThanks1"))->pos(), QPoint(18, 305));
    QCOMPARE(dlg_->findChild<QLabel*>(QStringLiteral("LThanks2"))->pos(), QPoint(9, 322));
    QCOMPARE(dlg_->BtnOK()->text(), QStringLiteral("... OK"));
    QCOMPARE(dlg_->BtnOK()->geometry(), QRect(8, 352, 289, 20));
    QCOMPARE(dlg_->BtnOK()->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
    QCOMPARE(dlg_->Timer()->interval(), 50);
    // Building the box must not start the wave; showing it does.
    QVERIFY(!dlg_->Timer()->isActive());
  }

  void ledColoursAfterTicks_data() {
    // `ticks` counts the timer steps since the opening. `digits` has one character per LED, Led 1
    // first: 0 is the dark colour, 1 the middle one and 2 the bright one.
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("digits");
    QTest::newRow("frame 1 first") << 1 << "1000000000";
    QTest::newRow("frame 4") << 4 << "2211000000";
    QTest::newRow("frame 20 dark") << 20 << "0000000000";
    QTest::newRow("frame 21 only Led10") << 21 << "0000000001";
    QTest::newRow("frame 29") << 29 << "0112222110";
    QTest::newRow("frame 39") << 39 << "0000000000";
    // The wave has 40 frames, 0 to 39, and the opening sets the counter to 1. So tick 39 paints
    // frame 39, tick 40 wraps round to frame 0, and tick 41 paints frame 1 again.
    QTest::newRow("frame 0 after 39") << 40 << "0000000000";
    QTest::newRow("frame 1 again") << 41 << "1000000000";
  }
  void ledColoursAfterTicks() {
    QFETCH(int, ticks);
    QFETCH(QString, digits);
    dlg_->show();
    dlg_->Timer()->stop();  // the ticks are driven by hand here
    for (int t = 0; t < ticks; ++t) dlg_->TimerTimer();
    for (int k = 1; k <= 10; ++k) {
      const QChar d = digits.at(k - 1);
      const std::uint32_t want = d == QLatin1Char('2') ? 0xFFCF40u : d == QLatin1Char('1') ? 0xC06020u : 0x804000u;
      QCOMPARE(dlg_->led(k)->color(), want);
    }
  }

  void revealAtEveryOpeningAndTimerOnlyWhileOpen() {
    for (int opening = 0; opening < 2; ++opening) {
      // isVisibleTo() tells whether the logo itself is hidden even while the box is closed.
      // isVisible() would be false for every child of a closed box and prove nothing.
      QVERIFY(!dlg_->Logo()->isVisibleTo(dlg_));
      dlg_->show();
      QVERIFY(dlg_->Logo()->isVisible());
      for (QLabel* l : dlg_->EffectLines()) QVERIFY(l->isVisible());
      // The reveal starts from nothing and ends fully shown.
      QCOMPARE(dlg_->RevealAnimation()->state(), QAbstractAnimation::Running);
      // Read straight after show(), before the event loop has moved the animation on, so the
      // opacity is still near its start.
      QVERIFY(dlg_->RevealOpacity() < 0.5);
      QVERIFY(dlg_->Timer()->isActive());
      QCOMPARE(dlg_->Counter(), 1);
      // This wait and the next one run the event loop. At 50 ms a frame, 40 frames take 2 s, so
      // the 3 s allowed for the LED cover a whole wave.
      QTRY_COMPARE_WITH_TIMEOUT(dlg_->RevealOpacity(), 1.0, 3000);
      // The wave runs on its own timer.
      QTRY_VERIFY_WITH_TIMEOUT(dlg_->led(1)->color() != 0x804000u, 3000);
      // The first round closes with OK, the second with the close box in the title bar. Both have
      // to hide the logo and the lines again, or the next opening would have nothing to reveal.
      if (opening == 0)
        dlg_->BtnOK()->click();
      else
        dlg_->titleBar()->closeButton()->click();
      QVERIFY(!dlg_->isVisible());
      QVERIFY(!dlg_->Timer()->isActive());
      QVERIFY(!dlg_->Logo()->isVisibleTo(dlg_));
      for (QLabel* l : dlg_->EffectLines()) QVERIFY(!l->isVisibleTo(dlg_));
    }
    // Escape closes it the same way.
    dlg_->show();
    QTest::keyClick(dlg_, Qt::Key_Escape);
    QVERIFY(!dlg_->isVisible());
    QVERIFY(!dlg_->Timer()->isActive());
  }

  // The OK button has the focus when the box opens; Enter and the keypad's
  // Enter press it, as Space does.
  void enterPressesTheFocusedOk() {
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
      // Starts as false for each key, so a run that did not find the focus on OK cannot pass on
      // the result of the key before.
      bool focused = false;
      QCOMPARE(test::ExecPressingKey(dlg_, dlg_->BtnOK(), static_cast<Qt::Key>(key), focused), int(QDialog::Accepted));
      QVERIFY(focused);
      QVERIFY(!dlg_->Timer()->isActive());
    }
  }

  void wavePicksUpAtFrameOneAfterReopening() {
    dlg_->show();
    dlg_->Timer()->stop();
    // Seven ticks leave the counter at 8. If it were carried over, the first tick after reopening
    // would paint frame 8; the opening puts it back to 1, the frame in which Led 1 alone has left
    // the dark colour.
    for (int t = 0; t < 7; ++t) dlg_->TimerTimer();
    dlg_->BtnOKClick();
    dlg_->show();
    dlg_->Timer()->stop();
    dlg_->TimerTimer();
    QCOMPARE(dlg_->led(1)->color(), 0xC06020u);
    for (int k = 2; k <= 10; ++k) QCOMPARE(dlg_->led(k)->color(), 0x804000u);
  }

  // The main window's About button and the key I open the box modally.
  void openedByAboutAndTheKeyI() {
    tonalix::test::ProgramFolder folder;
    auto form = tonalix::test::MakeMainform(folder);
    auto* about = qobject_cast<AboutDialog*>(form->Dialog(QStringLiteral("TDlgAbout")));
    QVERIFY(about != nullptr);
    for (bool byKey : {false, true}) {
      bool modal = false, waving = false;
      // The box runs a modal event loop of its own, so the checks must come from a timer started
      // before it opens. The click at the end of the lambda ends that loop.
      QTimer::singleShot(80, about, [&] {
        modal = QApplication::activeModalWidget() == about;
        waving = about->Timer()->isActive();
        about->BtnOK()->click();
      });
      if (byKey)
        QTest::keyClick(form.get(), Qt::Key_I);  // opened once the key press is handled
      else
        form->BtnAbout()->click();
      // After the button, the box has already closed when click() returns. After the key, the
      // opening is still queued, so this wait runs the event loop until the lambda has done its
      // checks.
      QTRY_VERIFY(modal);
      QVERIFY(waving);
      QVERIFY(!about->isVisible());
      QVERIFY(!about->Timer()->isActive());
    }
    form->Playback()->Shutdown();
  }

 private:
  test::TestWindows* ctx_ = nullptr;
  AboutDialog* dlg_ = nullptr;
};

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(DlgAboutTest)
#include "dialogs_about_test.moc"
