// The focus mark: the control that has the keyboard focus shows a dotted
// black frame; the others show none.

#include <QPushButton>
#include <QtTest>

#include "ui/widgets/FocusMarkStyle.h"

using namespace tonalix::ui;

namespace {
// Black pixels on the column 3 pixels inside the button's left edge.
int MarkPixels(QWidget* w) {
  const QImage img = w->grab().toImage();
  int n = 0;
  for (int y = 3; y < img.height() - 3; ++y)
    if (img.pixelColor(3, y) == QColor(Qt::black)) ++n;
  return n;
}
}  // namespace

class FocusTest : public QObject {
  Q_OBJECT
 private slots:
  void focusedButtonShowsTheMark() {
    QApplication::setStyle(new FocusMarkStyle);
    QWidget window;
    auto* a = new QPushButton(QStringLiteral("C#"), &window);
    a->setGeometry(10, 10, 25, 20);
    auto* b = new QPushButton(QStringLiteral("D#"), &window);
    b->setGeometry(50, 10, 25, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    a->setFocus();
    QTRY_VERIFY(a->hasFocus());
    QVERIFY(MarkPixels(a) >= 4);
    QCOMPARE(MarkPixels(b), 0);
    b->setFocus();
    QTRY_VERIFY(b->hasFocus());
    QCOMPARE(MarkPixels(a), 0);
    QVERIFY(MarkPixels(b) >= 4);
  }
};

QTEST_MAIN(FocusTest)
#include "widgets_focus_test.moc"
