// At a device pixel ratio of 2 the program's own drawing has twice the
// pixels in each direction: the pictures are drawn at the screen's density,
// not drawn at one pixel per point and scaled up.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QtTest>

#include "ui/dialogs/Logo.h"
#include "ui/dialogs/SplashWindow.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/KeyboardWidget.h"

using namespace tonalix::ui;

namespace {

// Share of 2 x 2 pixel blocks whose four pixels are not all alike. A picture
// scaled up from one pixel per point has none.
double DetailedBlocks(const QImage& img) {
  int detailed = 0, blocks = 0;
  for (int y = 0; y + 1 < img.height(); y += 2)
    for (int x = 0; x + 1 < img.width(); x += 2) {
      const QRgb a = img.pixel(x, y);
      ++blocks;
      if (img.pixel(x + 1, y) != a || img.pixel(x, y + 1) != a || img.pixel(x + 1, y + 1) != a) ++detailed;
    }
  return blocks == 0 ? 0 : double(detailed) / blocks;
}

}  // namespace

class HiDpiTest : public QObject {
  Q_OBJECT
 private slots:
  void ratioIsTwo() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

  void sharpPixmapHasTheScreensPixels() {
    const QPixmap pm = MakeSharpPixmap(QSize(12, 12));
    QCOMPARE(pm.size(), QSize(24, 24));
    QCOMPARE(pm.devicePixelRatio(), 2.0);
    QCOMPARE(pm.deviceIndependentSize().toSize(), QSize(12, 12));
  }

  void splashPictureIsDrawnAtTheScreensDensity() {
    const QPixmap picture = SplashWindow::renderPicture();
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    QCOMPARE(picture.size(), QSize(600, 348));
    // Its curves and letters show detail below one point.
    QVERIFY2(DetailedBlocks(picture.toImage()) > 0.02, qPrintable(QString::number(DetailedBlocks(picture.toImage()))));
    SplashWindow splash;
    QCOMPARE(splash.grab().size(), QSize(2 * splash.width(), 2 * splash.height()));
  }

  void logoPicturesAreDrawnAtTheScreensDensity() {
    const QPixmap logo = RenderLogo({228, 54});
    QCOMPARE(logo.size(), QSize(456, 108));
    QCOMPARE(logo.deviceIndependentSize().toSize(), QSize(228, 54));
    QCOMPARE(RenderCredits({284, 20}).size(), QSize(568, 40));
  }

  void keyboardIsDrawnAtTheScreensDensity() {
    KeyboardWidget keyboard(3);
    keyboard.resize(keyboard.sizeHint().isValid() ? keyboard.sizeHint() : QSize(520, 96));
    const QImage shot = keyboard.grab().toImage();
    QCOMPARE(shot.width(), 2 * keyboard.width());
  }
};

int main(int argc, char** argv) {
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  HiDpiTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "widgets_hidpi_test.moc"
