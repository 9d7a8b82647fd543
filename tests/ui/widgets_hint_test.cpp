// Hint routing (short part to the pop-up, long part to the status line) and
// the Windows-1252 conversion of texts at the windows' edge.

#define QTEST_QPA_MOUSE_HANDLING
#include <QHelpEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

#include "ui/frame/Cp1252.h"
#include "ui/widgets/HintManager.h"

using namespace tonalix::ui;

// Checks how a control's hint text is split between the pop-up and the status line, how hints
// follow the mouse and the on/off switch, and how texts convert to and from Windows-1252. The hint
// tests work on the one shared HintManager, whose state outlasts a test, so init switches it on
// and hides any hint before each test and data row. Some tests send tooltip and Enter events
// directly to get an immediate result; others move the mouse and wait for the signal or the
// pop-up.
class HintTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void routing_data();
  void routing();
  void longHintFollowsTheMouse();
  void disabledShowsAndSignalsNothing();
  void popsUpOverAWindowThatIsNotActive();
  void hintWindowStyle();
  void cp1252_data();
  void cp1252();
  void cp1252Unmappable();

 private:
  void showTip(QWidget* w) {
    // Sent directly, the event skips the toolkit's tooltip delay, and its effect can be checked as
    // soon as sendEvent returns.
    QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &e);
  }
};

void HintTest::init() {
  HintManager::instance().setEnabled(true);
  HintManager::instance().hideHint();
}

void HintTest::routing_data() {
  QTest::addColumn<QString>("hint");
  QTest::addColumn<QString>("tip");
  QTest::addColumn<QString>("status");
  // The text before the bar goes to the pop-up, the text after it to the status line. Without a
  // bar the whole text goes to both.
  QTest::newRow("both parts") << "edit the database|Shortcut: E" << "edit the database" << "Shortcut: E";
  QTest::newRow("no bar: both places") << "Visibility of the root window" << "Visibility of the root window"
                                       << "Visibility of the root window";
  QTest::newRow("long only: no pop-up") << "|Tonalix" << "" << "Tonalix";
}

void HintTest::routing() {
  QFETCH(QString, hint);
  QFETCH(QString, tip);
  QFETCH(QString, status);
  QWidget window;
  window.resize(200, 100);
  auto* button = new QWidget(&window);
  button->setGeometry(10, 10, 50, 20);
  HintManager::instance().setHint(button, hint);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  showTip(button);
  QCOMPARE(HintManager::instance().shownHint(), tip);
  // Created only now, so that it counts the Enter below and nothing signalled while the window
  // appeared.
  QSignalSpy spy(&HintManager::instance(), &HintManager::longHintChanged);
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(button, &enter);
  QCOMPARE(spy.count(), 1);
  QCOMPARE(spy.at(0).at(0).toString(), status);
}

void HintTest::longHintFollowsTheMouse() {
  // A panel with a hint and two children: one with its own hint, one that
  // inherits the panel's.
  QWidget window;
  window.resize(300, 100);
  auto* panel = new QWidget(&window);
  panel->setGeometry(0, 0, 300, 100);
  auto* own = new QLabel("own", panel);
  own->setGeometry(10, 10, 50, 20);
  auto* inherits = new QLabel("inherits", panel);
  inherits->setGeometry(100, 10, 50, 20);
  auto& hints = HintManager::instance();
  hints.setHint(panel, "|Tonalix");
  hints.setHint(own, "open the help|Shortcut: U");
  // A widget without a hint of its own reports its parent's, in full and with the bar.
  QCOMPARE(hints.hint(inherits), QString("|Tonalix"));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  QSignalSpy spy(&hints, &HintManager::longHintChanged);
  QTest::mouseMove(&window, QPoint(20, 20));
  // Waits for a first signal, because last() must not be called on an empty list. From here on the
  // list has entries, and the later checks wait for the last one to change.
  QTRY_VERIFY(!spy.isEmpty());
  QCOMPARE(spy.last().at(0).toString(), QString("Shortcut: U"));
  QTest::mouseMove(&window, QPoint(120, 20));
  QTRY_COMPARE(spy.last().at(0).toString(), QString("Tonalix"));
  QTest::mouseMove(&window, QPoint(20, 20));
  QTRY_COMPARE(spy.last().at(0).toString(), QString("Shortcut: U"));
  // Back on the panel itself, which gets no Enter of its own.
  QTest::mouseMove(&window, QPoint(250, 80));
  QTRY_COMPARE(spy.last().at(0).toString(), QString("Tonalix"));
  // The inherited pop-up of "|Tonalix" is empty: nothing pops up.
  showTip(inherits);
  QCOMPARE(hints.shownHint(), QString());
}

void HintTest::popsUpOverAWindowThatIsNotActive() {
  // Two windows of the program, as the main window and a tool window: the
  // other one is active, the mouse rests on a button of this one.
  QWidget active;
  active.setGeometry(0, 0, 100, 100);
  QWidget other;
  other.setGeometry(300, 0, 200, 100);
  auto* button = new QLabel("button", &other);
  button->setGeometry(10, 10, 80, 20);
  HintManager::instance().setHint(button, "choose the root D|Shortcut: X");
  other.show();
  active.show();
  QVERIFY(QTest::qWaitForWindowExposed(&other));
  QApplication::setActiveWindow(&active);
  QTRY_VERIFY(active.isActiveWindow());
  QVERIFY(!other.isActiveWindow());
  // The window's columns are 0 to 199, so this point is just outside it. The next move then enters
  // the window on the button, and the third is a small move within it.
  QTest::mouseMove(&other, QPoint(200, 50));
  QTest::mouseMove(&other, QPoint(20, 20));
  QTest::mouseMove(&other, QPoint(22, 21));
  // No tooltip event is sent here: the pop-up has to come from the mouse resting, after the
  // toolkit's own delay, hence the long timeout.
  QTRY_COMPARE_WITH_TIMEOUT(HintManager::instance().shownHint(), QString("choose the root D"), 3000);
}

void HintTest::disabledShowsAndSignalsNothing() {
  QWidget window;
  auto* button = new QWidget(&window);
  button->setToolTip("a plain tooltip");  // even the toolkit's own tooltips stay away
  HintManager::instance().setHint(button, "edit the database|Shortcut: E");
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  showTip(button);
  // Makes sure a hint is up, or the check after switching off would pass without proving anything.
  QVERIFY(!HintManager::instance().shownHint().isEmpty());

  HintManager::instance().setEnabled(false);
  QCOMPARE(HintManager::instance().shownHint(), QString());  // a shown hint goes away
  QSignalSpy spy(&HintManager::instance(), &HintManager::longHintChanged);
  showTip(button);
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(button, &enter);
  QCOMPARE(HintManager::instance().shownHint(), QString());
  QVERIFY(!QToolTip::isVisible());
  QCOMPARE(spy.count(), 0);

  // Switched on again, the same control is announced again.
  HintManager::instance().setEnabled(true);
  // The mouse has not been on another control in between, so the manager must not drop this Enter
  // as a repeat.
  QApplication::sendEvent(button, &enter);
  QCOMPARE(spy.count(), 1);
}

void HintTest::hintWindowStyle() {
  QWidget window;
  HintManager::instance().setHint(&window, "a hint|long");
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  for (bool lowColour : {false, true}) {
    // Set before the hint is shown; the hint is hidden at the end of each round, so the second
    // round shows it anew in the other style.
    HintManager::applyStyle(lowColour);
    showTip(&window);
    QWidget* tip = HintManager::instance().hintWindow();
    QVERIFY(tip && tip->isVisible());
    const QImage img = tip->grab().toImage();
    const QColor background = lowColour ? QColor(255, 255, 255) : QColor(249, 236, 215);
    QCOMPARE(img.pixelColor(2, 1), background);
    QCOMPARE(img.pixelColor(img.width() - 1, img.height() - 1), QColor(128, 128, 128));  // shadow
    HintManager::instance().hideHint();
  }
  // The style is set through a static call and not per window, so the normal one is put back for
  // the tests that follow.
  HintManager::applyStyle(false);
}

void HintTest::cp1252_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("text");
  QTest::newRow("ascii") << QByteArray("Tonalix 4.0") << QString("Tonalix 4.0");
  // In this range the byte equals the Unicode code point: 0xE4 is U+00E4.
  QTest::newRow("latin-1 range") << QByteArray("\xE4\xF6\xFC\xDF\xB4") << QString::fromUtf8("äöüß´");
  // Here byte and code point differ: 0x80 is the euro sign, U+20AC. A plain Latin-1 conversion
  // would give control characters and fail this row.
  QTest::newRow("0x80-0x9F") << QByteArray("\x80\x85\x8A\x93\x94\x96\x99\x9F")
                             << QString::fromUtf8("€…Š“”–™Ÿ");
  // Windows-1252 assigns no character to these five bytes. Mapping each to the code point of the
  // same number lets them survive the way there and back.
  QTest::newRow("undefined bytes keep their value") << QByteArray("\x81\x8D\x8F\x90\x9D")
                                                    << QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) +
                                                           QChar(0x90) + QChar(0x9D);
}

void HintTest::cp1252() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, text);
  const std::string s(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  QCOMPARE(FromCp1252(s), text);
  QCOMPARE(ToCp1252(text), s);
}

// U+1F3B5 takes two UTF-16 units in a QString, so a conversion that goes unit by unit would give
// three question marks instead of two.
void HintTest::cp1252Unmappable() {
  // One '?' per character, also outside the basic plane.
  QCOMPARE(ToCp1252(QString::fromUtf8("a\u0101\U0001F3B5b")), std::string("a??b"));
}

QTEST_MAIN(HintTest)
#include "widgets_hint_test.moc"
