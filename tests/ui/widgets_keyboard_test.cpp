// The keyboard widget: names and geometry of keys and LEDs, the LED colours,
// and the mouse-down signal shared by a key and its LED.

// Mouse events go through the window system, so they reach the child under
// the pointer as a user's click would.
#define QTEST_QPA_MOUSE_HANDLING
#include <QSignalSpy>
#include <QtTest>

#include "ui/widgets/KeyboardWidget.h"
#include "ui/widgets/Led.h"

using tonalix::ui::KeyboardWidget;
using tonalix::ui::Led;

class KeyboardWidgetTest : public QObject {
  Q_OBJECT
 private slots:
  void geometry_data();
  void geometry();
  void sizeAndCount();
  void setLedsColours();
  void setLedsRepaintsOnlyChangedLeds();
  void keyAndLedPressSignalTheSamePosition_data();
  void keyAndLedPressSignalTheSamePosition();
};

void KeyboardWidgetTest::geometry_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("rect");
  QTest::addColumn<int>("position");
  QTest::newRow("KeyC1") << "KeyC1" << QRect(0, 0, 21, 80) << 1;
  QTest::newRow("KeyCis1") << "KeyCis1" << QRect(12, 0, 17, 50) << 2;
  QTest::newRow("LedC1") << "LedC1" << QRect(5, 71, 12, 5) << 1;
  QTest::newRow("LedCis1") << "LedCis1" << QRect(15, 41, 12, 5) << 2;
  QTest::newRow("KeyE2") << "KeyE2" << QRect(180, 0, 21, 80) << 17;
  QTest::newRow("KeyAis2") << "KeyAis2" << QRect(252, 0, 17, 50) << 23;
  QTest::newRow("LedAis2") << "LedAis2" << QRect(255, 41, 12, 5) << 23;
  QTest::newRow("KeyB3") << "KeyB3" << QRect(400, 0, 21, 80) << 36;
  QTest::newRow("LedB3") << "LedB3" << QRect(405, 71, 12, 5) << 36;
}

void KeyboardWidgetTest::geometry() {
  QFETCH(QString, name);
  QFETCH(QRect, rect);
  QFETCH(int, position);
  KeyboardWidget kb(3);
  auto* w = kb.findChild<QWidget*>(name);
  QVERIFY2(w, qPrintable(name));
  QCOMPARE(w->geometry(), rect);
  QWidget* byPosition = name.startsWith("Key") ? kb.key(position) : static_cast<QWidget*>(kb.led(position));
  QCOMPARE(byPosition, w);
}

void KeyboardWidgetTest::sizeAndCount() {
  KeyboardWidget three(3), two(2);
  QCOMPARE(three.size(), QSize(421, 80));
  QCOMPARE(two.size(), QSize(281, 80));
  QCOMPARE(three.findChildren<Led*>().size(), 36);
  QCOMPARE(two.findChildren<Led*>().size(), 24);
  QVERIFY(two.findChild<QWidget*>("KeyB2"));
  QVERIFY(!two.findChild<QWidget*>("KeyC3"));
  QVERIFY(!three.led(0) && !three.led(37) && !three.key(37));
  // Black keys lie above the white keys they overlap: a click at x = 14
  // reaches KeyCis1, not KeyC1.
  QCOMPARE(three.childAt(14, 10), three.key(2));
  QCOMPARE(three.childAt(14, 60), three.key(1));
}

void KeyboardWidgetTest::setLedsColours() {
  KeyboardWidget kb(3);
  const std::uint32_t on = 0x0000FF, off = 0x404040;
  // Positions 1, 17 and 36 lit; 37 and beyond exist in computed patterns but never show.
  std::string keys(63, '0');
  keys[0] = keys[16] = keys[35] = keys[36] = keys[62] = '1';
  kb.setLeds(keys, true, on, off);
  QCOMPARE(kb.led(1)->color(), on);
  QCOMPARE(kb.led(2)->color(), off);
  QCOMPARE(kb.led(17)->color(), on);
  QCOMPARE(kb.led(36)->color(), on);
  QCOMPARE(kb.findChild<Led*>("LedE2")->color(), on);
  // The dark half of a blink: everything off.
  kb.setLeds(keys, false, on, off);
  for (int p = 1; p <= 36; ++p) QCOMPARE(kb.led(p)->color(), off);
  // A short pattern leaves the rest dark; a two-octave keyboard ignores 25+.
  kb.setLeds("01", true, on, off);
  QCOMPARE(kb.led(2)->color(), on);
  QCOMPARE(kb.led(3)->color(), off);
  KeyboardWidget two(2);
  two.setLeds(std::string(36, '1'), true, on, off);
  QCOMPARE(two.led(24)->color(), on);
}

// Counts paint events of the LEDs.
class PaintCounter : public QObject {
 public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }
};

void KeyboardWidgetTest::setLedsRepaintsOnlyChangedLeds() {
  KeyboardWidget kb(3);
  kb.show();
  QVERIFY(QTest::qWaitForWindowExposed(&kb));
  std::string keys(36, '0');
  kb.setLeds(keys, true, 0xFF, 0x10);
  QCoreApplication::processEvents();
  PaintCounter counter;
  for (int p = 1; p <= 36; ++p) kb.led(p)->installEventFilter(&counter);
  keys[4] = '1';
  kb.setLeds(keys, true, 0xFF, 0x10);  // one LED changes
  kb.setLeds(keys, true, 0xFF, 0x10);  // nothing changes
  QTRY_COMPARE(counter.count, 1);
  QTest::qWait(20);
  QCOMPARE(counter.count, 1);
}

void KeyboardWidgetTest::keyAndLedPressSignalTheSamePosition_data() {
  QTest::addColumn<int>("position");
  QTest::addColumn<Qt::MouseButton>("button");
  QTest::newRow("E2 left") << 17 << Qt::LeftButton;
  QTest::newRow("Cis1 right") << 2 << Qt::RightButton;
  QTest::newRow("B3 middle") << 36 << Qt::MiddleButton;
}

void KeyboardWidgetTest::keyAndLedPressSignalTheSamePosition() {
  QFETCH(int, position);
  QFETCH(Qt::MouseButton, button);
  KeyboardWidget kb(3);
  kb.show();
  QVERIFY(QTest::qWaitForWindowExposed(&kb));
  QSignalSpy spy(&kb, &KeyboardWidget::keyMouseDown);
  // On the key away from its LED (white keys below the black ones), then on
  // the LED itself.
  const QPoint onKey = kb.key(position)->geometry().topLeft() +
                       (KeyboardWidget::isBlack(position) ? QPoint(8, 10) : QPoint(10, 60));
  QTest::mousePress(&kb, button, {}, onKey);
  QTest::mouseRelease(&kb, button, {}, onKey);
  QTest::mousePress(&kb, button, {}, kb.led(position)->geometry().center());
  QTest::mouseRelease(&kb, button, {}, kb.led(position)->geometry().center());
  QCOMPARE(spy.count(), 2);
  for (const auto& args : spy) {
    QCOMPARE(args.at(0).toInt(), position);
    QCOMPARE(args.at(1).value<Qt::MouseButton>(), button);
  }
}

QTEST_MAIN(KeyboardWidgetTest)
#include "widgets_keyboard_test.moc"
