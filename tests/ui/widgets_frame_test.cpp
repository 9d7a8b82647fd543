// The shared frame of the borderless windows: title bar, dragging, the tool
// window base, drop shadows, and the splash window.

#define QTEST_QPA_MOUSE_HANDLING
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "ui/dialogs/SplashWindow.h"
#include "ui/frame/TitleBar.h"
#include "ui/frame/ToolWindow.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/DropShadow.h"
#include "ui/widgets/Led.h"

using namespace tonalix::ui;

// Drives the tool window, title bar, drop shadow and splash window with simulated mouse input and
// compares positions, signals and painted pixels with fixed values. Qt Test calls init and cleanup
// around each test function and each data row, so a test starts with a new tool window under a 640
// x 480 main window. The tool window's title bar asks for the screen areas through a callback that
// reads screen_, so a test can swap the screen before it drags.
class FrameTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void toolWindowLayout();
  void toolWindowDrag_data();
  void toolWindowDrag();
  void dragEndsOnMouseUpResetAndActivation();
  void dialogDragIsFreeAndFixedBarDoesNotMove();
  void titleBarColours();
  void closeButtonRequestsClose();
  void dropShadowStrips();
  void splashLayoutAndLedColours();

 private:
  QWidget* main_ = nullptr;
  ToolWindowFrame* tool_ = nullptr;
  tonalix::ScreenRect screen_{0, 0, 640, 480};  // the screen's available area the drags see
  TitleBar* bar() { return tool_->titleBar(); }
  // Presses on the bar at `from`, moves to `to` (bar coordinates at the
  // press) and lets go where the mouse then is, wherever the window went.
  static void drag(TitleBar* b, QPoint from, QPoint to) {
    QTest::mousePress(b, Qt::LeftButton, {}, from);
    // Worked out before the move, because the move shifts the window and the bar's coordinates
    // with it. With the window at (104, 104) and the bar 2 pixels inside it, the bar point (33, 5)
    // is (139, 111) on the screen; once the window is at x = 112, the same screen point is (25, 5)
    // on the bar.
    const QPoint global = b->mapToGlobal(to);
    QTest::mouseMove(b, to);
    QTest::mouseRelease(b, Qt::LeftButton, {}, b->mapFromGlobal(global));
  }
};

void FrameTest::init() {
  // toolWindowDrag overwrites this for its rows, so the default is set again before each test.
  screen_ = {0, 0, 640, 480};
  main_ = new QWidget;
  main_->setGeometry(0, 0, 640, 480);
  main_->show();
  tool_ = new ToolWindowFrame(main_, "TMF_Keybd", QSize(532, 118));
  // Reads screen_ when the bar asks, not when the callback is installed; a later change of the
  // field therefore reaches the bar.
  tool_->titleBar()->setScreenAreasProvider([this] { return std::vector<tonalix::ScreenRect>{screen_}; });
  tool_->show();
  QVERIFY(QTest::qWaitForWindowExposed(tool_));
}

void FrameTest::cleanup() {
  delete main_;  // owns the tool window
  main_ = tool_ = nullptr;
}

void FrameTest::toolWindowLayout() {
  QCOMPARE(tool_->objectName(), QString("TMF_Keybd"));
  QVERIFY(tool_->windowFlags() & Qt::FramelessWindowHint);
  QCOMPARE(tool_->windowType(), Qt::Tool);
  QCOMPARE(tool_->parentWidget(), main_);
  QCOMPARE(tool_->size(), QSize(532, 118));
  QCOMPARE(tool_->panel()->geometry(), QRect(0, 0, 532, 118));
  auto* b = tool_->findChild<TitleBar*>("GFTitelLeiste");
  QCOMPARE(b, bar());
  // Mapped to the tool window because geometry() is relative to the direct parent. The bar leaves
  // 2 pixels on each side: 2 + 528 + 2 = 532.
  QCOMPARE(QRect(b->mapTo(tool_, QPoint(0, 0)), b->size()), QRect(2, 2, 528, 13));
  auto* close = tool_->findChild<QPushButton*>("BtnClose");
  QVERIFY(close);
  QCOMPARE(QRect(close->mapTo(tool_, QPoint(0, 0)), close->size()), QRect(518, 3, 10, 10));
  auto* label = tool_->findChild<QLabel*>("Label1");
  QVERIFY(label);
  QCOMPARE(label->text(), QString("Tonalix"));
  QCOMPARE(label->mapTo(tool_, QPoint(0, 0)), QPoint(480, 1));
  // The text's width depends on the font, so only a limit is checked: the label starts at 480 and
  // must end before the close button at 518, which leaves it 38 pixels.
  QVERIFY(label->mapTo(tool_, QPoint(label->width(), 0)).x() <= 518);
}

void FrameTest::toolWindowDrag_data() {
  QTest::addColumn<QPoint>("start");
  QTest::addColumn<QPoint>("mouseOffset");
  QTest::addColumn<QPoint>("expected");
  // A QRect, since Qt Test can store that type without registration; toolWindowDrag converts it to
  // a ScreenRect.
  QTest::addColumn<QRect>("screen");
  const QRect small(0, 0, 640, 480);
  // 104 + 13 = 117, and the multiple of 8 at or below it is 112.
  QTest::newRow("13 right: next multiple of 8 at or below") << QPoint(104, 104) << QPoint(13, 0) << QPoint(112, 104)
                                                            << small;
  QTest::newRow("5 right: stays on its grid point") << QPoint(104, 104) << QPoint(5, 0) << QPoint(104, 104) << small;
  // Rounds down on both axes, whatever the direction of the drag: 200 - 9 = 191 gives 184, and 200
  // + 17 = 217 gives 216.
  QTest::newRow("down and left") << QPoint(200, 200) << QPoint(-9, 17) << QPoint(184, 216) << small;
  // 8 - 10 = -2 lies below the limit. The limit wins over the grid: 4 is no multiple of 8.
  QTest::newRow("left below 4 snaps to 4") << QPoint(8, 104) << QPoint(-10, 0) << QPoint(4, 104) << small;
  QTest::newRow("top above 64 snaps to 64") << QPoint(104, 72) << QPoint(0, -20) << QPoint(104, 64) << small;
  // 624 + 16 = 640 is the first column past a screen of 0 to 639. The window goes back to the left
  // limit instead of stopping at the right edge.
  QTest::newRow("beyond the screen's right edge snaps to 4") << QPoint(624, 104) << QPoint(16, 0) << QPoint(4, 104)
                                                             << small;
  // The main window (640 wide here) does not limit the drag; the screen does.
  QTest::newRow("far right on a wider screen moves on") << QPoint(960, 104) << QPoint(16, 0) << QPoint(976, 104)
                                                        << QRect(0, 0, 1280, 1024);
}

void FrameTest::toolWindowDrag() {
  QFETCH(QPoint, start);
  QFETCH(QPoint, mouseOffset);
  QFETCH(QPoint, expected);
  QFETCH(QRect, screen);
  screen_ = {screen.x(), screen.y(), screen.width(), screen.height()};
  tool_->move(start);
  // A window system may carry out a move later, so this waits until the start position holds;
  // otherwise the drag would begin from an old position.
  QTRY_COMPARE(tool_->pos(), start);
  const QPoint grab(20, 5);
  drag(bar(), grab, grab + mouseOffset);
  QCOMPARE(tool_->pos(), expected);
  QVERIFY(!bar()->dragging());
}

void FrameTest::dragEndsOnMouseUpResetAndActivation() {
  tool_->move(104, 104);
  QTRY_COMPARE(tool_->pos(), QPoint(104, 104));
  const QPoint grab(20, 5);

  // Mouse up ends the drag: a later move with no button does nothing.
  QTest::mousePress(bar(), Qt::LeftButton, {}, grab);
  QVERIFY(bar()->dragging());
  QTest::mouseRelease(bar(), Qt::LeftButton, {}, grab);
  QVERIFY(!bar()->dragging());
  QTest::mouseMove(bar(), grab + QPoint(40, 40));
  QCOMPARE(tool_->pos(), QPoint(104, 104));

  // resetDrag ends a drag whose mouse-up was lost.
  QTest::mousePress(bar(), Qt::LeftButton, {}, grab);
  // The button is still down here, so it is the reset alone that keeps the next move from shifting
  // the window.
  bar()->resetDrag();
  QTest::mouseMove(bar(), grab + QPoint(40, 40));
  QCOMPARE(tool_->pos(), QPoint(104, 104));
  QTest::mouseRelease(bar(), Qt::LeftButton, {}, grab + QPoint(40, 40));

  // So does activating the window after a mouse-up that was lost.
  struct LoseMouseUp : QObject {
    // Returning true swallows the release before the bar sees it; the press passes through and
    // starts the drag.
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::MouseButtonRelease; }
  } lose;
  bar()->installEventFilter(&lose);
  QTest::mousePress(bar(), Qt::LeftButton, {}, grab);
  QTest::mouseRelease(bar(), Qt::LeftButton, {}, grab);
  // Taken off before the next press, whose release has to reach the bar again.
  bar()->removeEventFilter(&lose);
  QVERIFY(bar()->dragging());
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(tool_, &activate);
  QVERIFY(!bar()->dragging());

  // The press that activates the window starts a drag: on X11 the activation
  // arrives after that press, while its button is still down.
  QTest::mousePress(bar(), Qt::LeftButton, {}, grab);
  // The same event as above now finds the button down, and the drag must survive it.
  QApplication::sendEvent(tool_, &activate);
  QVERIFY(bar()->dragging());
  QTest::mouseMove(bar(), grab + QPoint(16, 0));
  // 104 + 16 = 120 is already a multiple of 8, so rounding takes nothing away.
  QCOMPARE(tool_->pos(), QPoint(120, 104));
  QTest::mouseRelease(bar(), Qt::LeftButton, {}, grab);
  QVERIFY(!bar()->dragging());
}

void FrameTest::dialogDragIsFreeAndFixedBarDoesNotMove() {
  for (auto kind : {TitleBar::DialogBar, TitleBar::FixedDialogBar}) {
    QWidget dialog(nullptr, Qt::FramelessWindowHint);
    dialog.setGeometry(101, 99, 300, 200);
    auto* b = new TitleBar(kind, &dialog, &dialog);
    b->setGeometry(2, 2, 296, 13);
    b->setScreenAreasProvider([] { return std::vector<tonalix::ScreenRect>{{0, 0, 640, 480}}; });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    drag(b, QPoint(30, 6), QPoint(43, 9));
    // The mouse goes 13 right and 3 down. The free bar follows exactly, 101 + 13 = 114 and 99 + 3
    // = 102, with no rounding to 8; the fixed one stays.
    QCOMPARE(dialog.pos(), kind == TitleBar::DialogBar ? QPoint(114, 102) : QPoint(101, 99));
  }
}

void FrameTest::titleBarColours() {
  QWidget w;
  TitleBar tool(TitleBar::ToolBar, &w, &w), dialog(TitleBar::DialogBar, &w, &w);
  QCOMPARE(tool.beginColor(), QColor(0, 0, 170));
  QCOMPARE(tool.endColor(), QColor(Qt::black));
  QCOMPARE(dialog.beginColor(), QColor(255, 0, 0));
  QCOMPARE(dialog.steps(), 256);
  QCOMPARE(dialog.direction(), GradientFill::Horizontal);
  tool.setLowColour(true);
  dialog.setLowColour(true);
  QCOMPARE(tool.steps(), 1);
  // The number holds blue in the high byte and red in the low one: 0xAA0000 is blue 170. In low
  // colour the end colour equals the begin colour, which makes the bar solid.
  QCOMPARE(BgrFromColor(tool.beginColor()), 0xAA0000u);
  QCOMPARE(BgrFromColor(tool.endColor()), 0xAA0000u);
  QCOMPARE(BgrFromColor(dialog.endColor()), 0x0000FFu);

  // Painted: begin colour at the left, black at the right, solid when low-colour.
  TitleBar painted(TitleBar::ToolBar, &w, nullptr);
  painted.resize(528, 13);
  // The button and the label would be grabbed along with the bar and cover pixels that are
  // compared below.
  painted.closeButton()->hide();
  painted.label()->hide();
  QImage img = painted.grab().toImage();
  QCOMPARE(img.pixelColor(0, 6), QColor(0, 0, 170));
  QCOMPARE(img.pixelColor(527, 6), QColor(0, 0, 0));
  // Column 264 is halfway along 528, where blue 170 has faded to about 85; the range leaves room
  // for steps and rounding.
  QVERIFY(img.pixelColor(264, 6).blue() > 60 && img.pixelColor(264, 6).blue() < 110);
  painted.setLowColour(true);
  img = painted.grab().toImage();
  QCOMPARE(img.pixelColor(527, 6), QColor(0, 0, 170));
}

void FrameTest::closeButtonRequestsClose() {
  QSignalSpy spy(tool_, &ToolWindowFrame::closeRequested);
  QTest::mouseClick(tool_->findChild<QPushButton*>("BtnClose"), Qt::LeftButton);
  QCOMPARE(spy.count(), 1);
  QVERIFY(!bar()->dragging());  // the press on the button does not start a drag
}

void FrameTest::dropShadowStrips() {
  QWidget w;
  w.resize(200, 100);
  auto* button = new QPushButton("Play", &w);
  button->setGeometry(20, 30, 66, 20);
  AddDropShadow(button);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  const QImage img = w.grab().toImage();
  const QColor grey(128, 128, 128);
  // The button covers x 20 to 85 and y 30 to 49. The right strip therefore takes x 86 to 90 and y
  // 38 to 54, and the bottom strip begins at (28, 50).
  QCOMPARE(img.pixelColor(86, 38), grey);   // right strip starts 8 below the top
  QCOMPARE(img.pixelColor(90, 54), grey);   // ... and runs 5 below the bottom
  QVERIFY(img.pixelColor(86, 37) != grey);
  QCOMPARE(img.pixelColor(28, 50), grey);   // bottom strip starts 8 right of the left
  QVERIFY(img.pixelColor(27, 50) != grey);
  QVERIFY(img.pixelColor(91, 40) != grey);  // 5 wide
  // The strips follow the button.
  button->move(100, 10);
  // New right edge 100 + 66 = 166, new strip top 10 + 8 = 18.
  QCOMPARE(w.grab().toImage().pixelColor(166, 18), grey);
}

void FrameTest::splashLayoutAndLedColours() {
  SplashWindow splash;
  QCOMPARE(splash.size(), QSize(307, 181));
  QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
  QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
  for (int k = 1; k <= 12; ++k) {
    auto* led = splash.findChild<Led*>(QString("Led%1").arg(k));
    QVERIFY(led);
    // LED 1 is the lowest and the others stack upwards, 6 high with a gap of 1: LED 12 is at 159 -
    // 77 = 82.
    QCOMPARE(led->geometry(), QRect(280, 159 - 7 * (k - 1), 12, 6));
    QCOMPARE(led->color(), 0u);
  }
  splash.showAndPaint();
  QVERIFY(QTest::qWaitForWindowExposed(&splash));
  const QRect screen = splash.screen()->geometry();
  QCOMPARE(splash.geometry().center(), screen.center());
  splash.lightLed(1);
  splash.lightLed(11);
  splash.lightLed(12);
  splash.lightLed(13);  // no such LED: ignored
  // The three colours fit a green part that grows by 8 per LED from 168: LED 11 has 168 + 80 =
  // 248, and LED 12 would reach 256, so it stays at 255.
  QCOMPARE(splash.led(1)->color(), 0x00A8FFu);
  QCOMPARE(splash.led(11)->color(), 0x00F8FFu);
  QCOMPARE(splash.led(12)->color(), 0x00FFFFu);
  QCOMPARE(splash.led(2)->color(), 0u);
  const QImage img = splash.grab().toImage();
  // Row 162 lies in LED 1 (159 to 164), row 85 in LED 12 (82 to 87) and row 155 in the unlit LED 2
  // (152 to 157).
  QCOMPARE(img.pixelColor(285, 162), QColor(255, 168, 0));
  QCOMPARE(img.pixelColor(285, 85), QColor(255, 255, 0));
  QCOMPARE(img.pixelColor(285, 155), QColor(0, 0, 0));
}

QTEST_MAIN(FrameTest)
#include "widgets_frame_test.moc"
