// The welcome window: its texts exactly as they read, the four lime LEDs of
// which the second blinks, the title bar that does not drag, and its one
// showing at the first start.

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "main_fixture.h"
#include "ModalKeys.h"
#include "model/AboutWave.h"
#include "ui/dialogs/WelcomeDialog.h"
#include "ui/frame/TitleBar.h"
#include "ui/widgets/Led.h"
#include "WindowTestKit.h"

using namespace tonalix;
using namespace tonalix::ui;

// Most tests drive a WelcomeDialog directly over a new TestWindows context: they read its
// controls, call its timer slot by hand or press its buttons, then look at the dialog and at the
// WelcomeMessage flag in the context's state. The last test leaves that dialog hidden and starts
// the whole main window twice over one data file, to see the flag pass through the file from the
// first run to the second.
class DlgWelcomeTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs init before each test function and cleanup after it, so a shown window, a stopped
  // timer or a changed flag does not reach the next test.
  void init() {
    ctx_ = new test::TestWindows;
    dlg_ = new WelcomeDialog(*ctx_, ctx_->session);
  }
  void cleanup() {
    // The dialog is deleted first, because it was built on the context and its session.
    delete dlg_;
    delete ctx_;
  }

  void textsAndPlaces() {
    QCOMPARE(dlg_->size(), QSize(394, 369));
    QCOMPARE(dlg_->objectName(), QStringLiteral("TDlgWelcome"));
    QVERIFY(dlg_->isModal());
    QVERIFY(dlg_->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(dlg_->positionIndex(), int(DialogFrame::Centred));
    QCOMPARE(dlg_->titleBar()->kind(), TitleBar::FixedDialogBar);
    QCOMPARE(dlg_->panel()->palette().color(QPalette::Window), QColor(Qt::black));
    QWidget* welcome = dlg_->findChild<QWidget*>(QStringLiteral("LWelcome"));
    QCOMPARE(welcome->geometry(), QRect(46, 25, 309, 33));
    QCOMPARE(welcome->accessibleName(), QStringLiteral("Welcome to the world of"));
    QCOMPARE(dlg_->findChild<QLabel*>(QStringLiteral("Logo"))->geometry(), QRect(81, 68, 231, 62));
    QLabel* version = dlg_->findChild<QLabel*>(QStringLiteral("LVersion"));
    QCOMPARE(version->text(), QStringLiteral("Version 4.0"));
    QCOMPARE(version->pos(), QPoint(172, 127));
    QCOMPARE(version->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QLabel* first = dlg_->findChild<QLabel*>(QStringLiteral("LFirstStart"));
    QCOMPARE(first->text(), QStringLiteral("This is your first start of this program, thats why here are some hints:"));
    QCOMPARE(first->pos(), QPoint(20, 156));
    QVERIFY(first->font().bold());

    const char* hints[4] = {
        "try to click at everything you can find at the screen ... there are some \"hidden\" functions",
        "for an reasonable appearance of the progam you need a screen resolution with at least 800x600 pixel and "
        "32000 colors, otherwise it will look very strange. Every graphic card of this century should be able to do "
        "this without any problems :-)",
        "if you have problems with a part of this program, move your mouse above the corresponding element and wait "
        "a moment",
        "in order to discover all the features, check out the option window"};
    // Tops of the four texts and of their LEDs, in pixels. The second hint is the longest and has
    // 57 pixels until the third begins (222 to 279), while the first has only 30.
    const int hintY[4] = {192, 222, 279, 312};
    const int ledY[4] = {196, 227, 283, 316};
    for (int k = 0; k < 4; ++k) {
      // Hints() counts from 0 but led() from 1, hence k here and k + 1 for the LED of the same
      // line.
      QLabel* h = dlg_->Hints()[static_cast<std::size_t>(k)];
      QCOMPARE(h->text(), QString::fromLatin1(hints[k]));
      QCOMPARE(h->pos(), QPoint(48, hintY[k]));
      QCOMPARE(h->palette().color(QPalette::WindowText), QColor(249, 236, 215));
      // The whole hint fits above the next one.
      QVERIFY2(h->heightForWidth(h->width()) <= h->height(), qPrintable(h->objectName()));
      QCOMPARE(dlg_->led(k + 1)->geometry(), QRect(23, ledY[k], 12, 6));
      QCOMPARE(dlg_->led(k + 1)->color(), 0x00FF00u);
    }
    QCOMPARE(dlg_->SpeedButton1()->text(), QStringLiteral("OK ... thanx for reading ... and now: let's Tonalix"));
    QCOMPARE(dlg_->SpeedButton1()->geometry(), QRect(143, 337, 242, 21));
    QCOMPARE(dlg_->SpeedButton1()->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
    QCOMPARE(dlg_->BlinkTimer()->interval(), 500);
  }

  void secondLedAlternatesOthersStayLime() {
    dlg_->show();
    QVERIFY(dlg_->BlinkTimer()->isActive());
    // The real timer is stopped so that no tick of its own falls between the four made by hand,
    // which would swap the expected colours.
    dlg_->BlinkTimer()->stop();
    // The LED starts lime, so the first tick darkens it; after four ticks it is lime again.
    const std::uint32_t expected[4] = {0x008000u, 0x00FF00u, 0x008000u, 0x00FF00u};
    for (std::uint32_t want : expected) {
      dlg_->BlinkTimerTimer();
      QCOMPARE(dlg_->led(2)->color(), want);
      for (int k : {1, 3, 4}) QCOMPARE(dlg_->led(k)->color(), 0x00FF00u);
    }
    // The real timer does the same on its own.
    dlg_->BlinkTimer()->start();
    // Only a change from the present colour is awaited, so the phase in which the timer starts
    // does not matter. At 500 ms a tick, 3000 ms leaves room for about six.
    const std::uint32_t before = dlg_->led(2)->color();
    QTRY_VERIFY_WITH_TIMEOUT(dlg_->led(2)->color() != before, 3000);
  }

  void titleBarDoesNotDrag() {
    dlg_->show();
    const QPoint before = dlg_->pos();
    TitleBar* bar = dlg_->titleBar();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(20, 5));
    // The move is built by hand so that it reports the left button as still held, 100 pixels right
    // and 50 down from the press. A bar that drags would take the window along.
    QMouseEvent move(QEvent::MouseMove, QPointF(120, 55), bar->mapToGlobal(QPointF(120, 55)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(120, 55));
    QCOMPARE(dlg_->pos(), before);
  }

  void okAndCloseBoxCloseAndClearTheFlag() {
    for (bool closeBox : {false, true}) {
      // The flag is set anew for each way of closing; otherwise the second pass would find it
      // already cleared by the first. The same dialog is shown again, so its timer has to stop on
      // both ways out.
      ctx_->State().WelcomeMessage = true;
      dlg_->show();
      if (closeBox)
        dlg_->titleBar()->closeButton()->click();
      else
        dlg_->SpeedButton1()->click();
      QVERIFY(!dlg_->isVisible());
      QVERIFY(!dlg_->BlinkTimer()->isActive());
      QVERIFY(!ctx_->State().WelcomeMessage);
    }
  }

  // The OK button has the focus when the window opens; Enter and the
  // keypad's Enter press it, as Space does.
  void enterPressesTheFocusedOk() {
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
      ctx_->State().WelcomeMessage = true;
      // Reset for each key, so that a true from the key before cannot stand in for this one.
      bool focused = false;
      QCOMPARE(test::ExecPressingKey(dlg_, dlg_->SpeedButton1(), static_cast<Qt::Key>(key), focused),
               int(QDialog::Accepted));
      QVERIFY(focused);
      QVERIFY(!ctx_->State().WelcomeMessage);
    }
  }

  // The first start shows the welcome window once, modally, over the main
  // window; the data file then keeps it off, so the next start shows none.
  void shownOnTheFirstStartOnly() {
    // Declared outside the loop: the second start must read the data file that the first one wrote
    // when it closed.
    tonalix::test::ProgramFolder folder;
    {
      // The inner block closes the file, and so flushes it, before the main window reads it. If
      // the prepared text lacked the searched line, the replacement would change nothing and the
      // first start would show no window.
      QByteArray text = folder.preparedText();
      text.replace("Welcome Message=0", "Welcome Message=1");
      QFile f(folder.path(QStringLiteral("tonalix.dat")));
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(text);
    }
    for (int start = 1; start <= 2; ++start) {
      int shown = 0;
      bool blinking = false;
      // The timer runs before the main window is made, because a modal window holds up the code
      // that opened it. The ticks still arrive in the modal window's own event loop, and there the
      // click closes it, which lets the start go on.
      auto* watch = new QTimer;
      watch->setInterval(20);
      connect(watch, &QTimer::timeout, watch, [&] {
        if (auto* w = qobject_cast<WelcomeDialog*>(QApplication::activeModalWidget())) {
          ++shown;
          blinking = w->BlinkTimer()->isActive();
          w->SpeedButton1()->click();
        }
      });
      watch->start();
      auto form = tonalix::test::MakeMainform(folder);
      // Leaves time for about five more looks, so a window that opens late, or one that should not
      // open at the second start, is still counted.
      QTest::qWait(100);
      // The lambda holds references to shown and blinking, so the timer must be gone before these
      // locals are.
      delete watch;
      QCOMPARE(shown, start == 1 ? 1 : 0);
      if (start == 1) QVERIFY(blinking);
      QVERIFY(!form->State().WelcomeMessage);
      form->Playback()->Shutdown();
      QVERIFY(form->close());
    }
    QVERIFY(folder.read(QStringLiteral("tonalix.dat")).contains("Welcome Message=0"));
  }

 private:
  test::TestWindows* ctx_ = nullptr;
  WelcomeDialog* dlg_ = nullptr;
};

QTEST_MAIN(DlgWelcomeTest)
#include "dialogs_welcome_test.moc"
