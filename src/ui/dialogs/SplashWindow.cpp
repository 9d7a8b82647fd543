#include "ui/dialogs/SplashWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "ui/widgets/Controls.h"
#include "ui/widgets/Led.h"

namespace tonalix::ui {
namespace {

constexpr QSize WindowSize(307, 181);
constexpr QRect PictureRect(3, 3, 300, 174);
constexpr int LedX = 280;
constexpr int Led1Y = 159;
constexpr int LedStep = 7;

}  // namespace

QPixmap SplashWindow::renderPicture() {
  // Drawn at the screen's pixel density, so it stays sharp when scaled.
  QPixmap pm = MakeSharpPixmap(PictureRect.size());
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const int w = PictureRect.width();
  const int h = PictureRect.height();

  // Night-blue sky fading to black.
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0.0, QColor(0, 24, 96));
  sky.setColorAt(0.65, QColor(0, 0, 40));
  sky.setColorAt(1.0, Qt::black);
  p.fillRect(QRect(0, 0, w, h), sky);

  // A few stave lines sweeping across.
  p.setPen(QPen(QColor(70, 110, 200, 110), 1));
  for (int i = 0; i < 5; ++i) {
    QPainterPath line;
    const qreal y = 22 + i * 6;
    line.moveTo(0, y + 14);
    line.cubicTo(w * 0.3, y - 10, w * 0.6, y + 26, w, y);
    p.drawPath(line);
  }

  // Title with a golden gradient and a soft shadow.
  QFont title(QStringLiteral("Times New Roman"));
  title.setStyleHint(QFont::Serif);
  title.setPixelSize(46);
  title.setBold(true);
  title.setItalic(true);
  QPainterPath text;
  text.addText(18, 70, title, QStringLiteral("Tonalix"));
  p.fillPath(text.translated(3, 3), QColor(0, 0, 0, 170));
  QLinearGradient gold(0, 30, 0, 72);
  gold.setColorAt(0.0, QColor(255, 255, 160));
  gold.setColorAt(0.5, QColor(255, 200, 0));
  gold.setColorAt(1.0, QColor(255, 120, 0));
  p.fillPath(text, gold);
  p.setPen(QPen(QColor(120, 50, 0), 1));
  p.drawPath(text);

  QFont sub(QStringLiteral("Arial"));
  sub.setStyleHint(QFont::SansSerif);
  sub.setPixelSize(11);
  sub.setBold(true);
  p.setFont(sub);
  p.setPen(QColor(192, 192, 192));
  p.drawText(QRect(20, 78, 240, 14), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("chords \u00B7 scales \u00B7 keys          4.0"));

  // A stylised keyboard of two octaves, one chord lit.
  p.setRenderHint(QPainter::Antialiasing, false);
  const int kx = 12, ky = 102, kw = 17, kh = 62;
  const int whites = 14;
  const int lit[] = {0, 2, 4, 7, 9};  // white keys of a C major ninth, in white-key steps
  for (int i = 0; i < whites; ++i) {
    QLinearGradient g(0, ky, 0, ky + kh);
    g.setColorAt(0.0, QColor(200, 200, 200));
    g.setColorAt(0.2, QColor(245, 245, 245));
    g.setColorAt(1.0, QColor(255, 255, 255));
    p.setPen(Qt::black);
    p.setBrush(g);
    p.drawRoundedRect(kx + i * kw, ky, kw, kh, 2, 2);
    for (int l : lit)
      if (l == i) p.fillRect(kx + i * kw + 4, ky + kh - 10, kw - 7, 4, QColor(255, 168, 0));
  }
  const int blackAfter[] = {0, 1, 3, 4, 5};
  for (int o = 0; o < 2; ++o)
    for (int b : blackAfter) {
      const int x = kx + (o * 7 + b) * kw + kw - 5;
      QLinearGradient g(x, 0, x + 11, 0);
      g.setColorAt(0.0, QColor(10, 10, 10));
      g.setColorAt(0.5, QColor(70, 70, 80));
      g.setColorAt(1.0, QColor(10, 10, 10));
      p.setPen(Qt::black);
      p.setBrush(g);
      p.drawRoundedRect(x, ky, 11, 38, 2, 2);
    }

  // The column the progress LEDs stand in.
  p.fillRect(QRect(LedX - 3 - PictureRect.x(), 76 - PictureRect.y(), 18, 98), QColor(0, 0, 0));
  p.setPen(QColor(60, 60, 90));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(LedX - 3 - PictureRect.x(), 76 - PictureRect.y(), 17, 97));
  return pm;
}

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          // Shown at once, at its place: the window manager
                          // need not place, frame or map a window that is
                          // gone again a moment later.
                          Qt::X11BypassWindowManagerHint) {
  setObjectName(QStringLiteral("TDlgSplash"));
  setFixedSize(WindowSize);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(24, 24, 48));
  setPalette(pal);
  setAutoFillBackground(true);

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("Image1"));
  picture->setGeometry(PictureRect);
  picture->setPixmap(renderPicture());

  for (int k = 1; k <= 12; ++k) {
    auto* led = new Led(this, QSize(12, 6));
    led->setObjectName(QStringLiteral("Led%1").arg(k));
    led->move(LedX, Led1Y - LedStep * (k - 1));
    led->setColor(0);
    leds_[static_cast<std::size_t>(k - 1)] = led;
  }
}

Led* SplashWindow::led(int k) const {
  if (k < 1 || k > 12) return nullptr;
  return leds_[static_cast<std::size_t>(k - 1)];
}

void SplashWindow::lightLed(int k) {
  Led* l = led(k);
  if (!l) return;
  const unsigned green = k == 12 ? 255u : 168u + 8u * static_cast<unsigned>(k - 1);
  l->setColor((green << 8) | 0xFFu);  // RGB 255, green, 0 as 0x00BBGGRR
  l->repaint();
  // The LED reaches the screen now, not when the start-up next returns to
  // the event loop (and a late first exposure of the window is painted).
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SplashWindow::showCentred() {
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect area = s->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  show();
}

bool SplashWindow::paintWhenShown(int maxMs) {
  // What is painted before the window system shows the window is lost; under
  // a window manager that is a round trip after the show.
  QElapsedTimer waited;
  waited.start();
  QWindow* w = windowHandle();
  while (w != nullptr && !w->isExposed() && waited.elapsed() < maxMs) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!w->isExposed()) QThread::usleep(500);
  }
  repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return w != nullptr && w->isExposed();
}

void SplashWindow::showAndPaint() {
  showCentred();
  paintWhenShown();
}

}  // namespace tonalix::ui
