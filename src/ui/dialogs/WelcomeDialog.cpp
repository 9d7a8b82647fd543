/*
 * Shows the first-start window: a gradient caption, the logo, four hints with an LED beside each,
 * and one button. The constructor builds everything on the black panel and applies the language's
 * texts last. Showing the dialog starts a timer that recolours the second LED on each tick; the
 * button and the close handler both accept, and done() stops the timer and clears the
 * WelcomeMessage flag in the state.
 */
#include "ui/dialogs/WelcomeDialog.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include "model/AboutWave.h"
#include "model/AppState.h"
#include "ui/dialogs/Logo.h"
#include "ui/widgets/Controls.h"
#include "ui/frame/Texts.h"
#include "ui/widgets/Led.h"

namespace tonalix::ui {
namespace {

const QColor Cream(249, 236, 215);
const QColor Navy(0, 0, 128);

// A caption whose letters are filled with a vertical gradient from blue.
class GradientCaption : public QWidget {
 public:
  GradientCaption(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    font_ = QFont(QStringLiteral("Times New Roman"));
    font_.setStyleHint(QFont::Serif);
    font_.setBold(true);
    font_.setPointSize(20);
    // The text is painted, not held by a label, so assistive tools learn it only from this name.
    setAccessibleName(text);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Laid out from the baseline at the origin, so the letters lie mostly above y = 0; the
    // centring below relies on the bounding box instead of the origin.
    path.addText(0, 0, font_, text_);
    const QRectF b = path.boundingRect();
    // Centred in the box; shrunk when the face runs wider than the box.
    const qreal scale = b.width() > width() ? width() / b.width() : 1.0;
    // Painter transforms act on the path in the reverse order of these calls: its centre moves to
    // the origin, it is scaled, then it moves to the middle of the widget. A path 412 wide in the
    // 309 wide box gets the scale 0.75 and just fills it.
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(scale, scale);
    p.translate(-b.center());
    QLinearGradient g(0, b.top(), 0, b.bottom());
    g.setColorAt(0.0, QColor(0, 0, 255));
    g.setColorAt(0.55, QColor(64, 160, 255));
    g.setColorAt(1.0, QColor(210, 240, 255));
    p.fillPath(path, g);
  }

 private:
  QString text_;
  QFont font_;
};

QLabel* MakeText(QWidget* parent, const char* name, const QString& text, const QRect& place, QColor colour,
                 bool bold = false) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  QFont f(QStringLiteral("Arial"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(11);
  f.setBold(bold);
  l->setFont(f);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, colour);
  l->setPalette(pal);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setGeometry(place);
  l->setAccessibleName(text);
  return l;
}

}  // namespace

WelcomeDialog::WelcomeDialog(WindowHost& host, SessionState& session)
    : DialogFrame(host, session, QStringLiteral("TDlgWelcome"), ClientSize, Centred, TitleBar::FixedDialogBar) {
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setWindowTitle(QStringLiteral("Welcome"));
  QWidget* p = panel();
  // The black Window colour set below is painted only with the auto fill on; the white and cream
  // texts need it as their ground.
  p->setAutoFillBackground(true);
  QPalette pal = p->palette();
  pal.setColor(QPalette::Window, Qt::black);
  p->setPalette(pal);

  auto* welcome = new GradientCaption(QStringLiteral("Welcome to the world of"), p);
  welcome->setObjectName(QStringLiteral("LWelcome"));
  welcome->setGeometry(46, 25, 309, 33);

  auto* logo = new DeferredPicture(p, {81, 68, 231, 62}, [] { return RenderLogo({231, 62}); });
  logo->setObjectName(QStringLiteral("Logo"));
  logo->setAccessibleName(QStringLiteral("Tonalix"));

  QLabel* version = MakeText(p, "LVersion", QStringLiteral("Version 4.0"), {172, 127, 120, 14}, QColor(0, 0, 255));
  version->setWordWrap(false);
  MakeText(p, "LFirstStart",
           QStringLiteral("This is your first start of this program, thats why here are some hints:"),
           {20, 156, 368, 30}, Qt::white, true);

  struct HintLine {
    const char* text;
    int y, height, ledY;
  };
  // ledY lies 4 or 5 pixels below y, which puts each 6 pixel high LED beside the first line of its
  // 11 pixel text.
  const HintLine lines[4] = {
      {"try to click at everything you can find at the screen ... there are some \"hidden\" functions", 192, 30,
       196},
      {"for an reasonable appearance of the progam you need a screen resolution with at least 800x600 pixel and "
       "32000 colors, otherwise it will look very strange. Every graphic card of this century should be able to do "
       "this without any problems :-)",
       222, 57, 227},
      {"if you have problems with a part of this program, move your mouse above the corresponding element and wait "
       "a moment",
       279, 33, 283},
      {"in order to discover all the features, check out the option window", 312, 24, 316},
  };
  for (int k = 0; k < 4; ++k) {
    const HintLine& h = lines[k];
    hints_[static_cast<std::size_t>(k)] =
        MakeText(p, QStringLiteral("LHint%1").arg(k + 1).toLatin1().constData(), QString::fromLatin1(h.text),
                 {48, h.y, 336, h.height}, Cream);
    auto* led = new Led(p, QSize(12, 6));
    led->setObjectName(QStringLiteral("Led%1").arg(k + 1));
    led->move(23, h.ledY);
    led->setColor(WelcomeLime);
    leds_[static_cast<std::size_t>(k)] = led;
  }

  speedButton1_ = MakeDialogButton(p, QStringLiteral("SpeedButton1"),
                                   QStringLiteral("OK ... thanx for reading ... and now: let's Tonalix"),
                                   {143, 337, 242, 21});
  QPalette bp = speedButton1_->palette();
  bp.setColor(QPalette::ButtonText, Navy);
  speedButton1_->setPalette(bp);
  speedButton1_->setAccessibleName(speedButton1_->text());
  // Enter presses it while it has the focus, as Space does.
  speedButton1_->setAutoDefault(true);
  connect(speedButton1_, &QPushButton::clicked, this, &WelcomeDialog::SpeedButton1Click);

  titleBar()->setAccessibleName(QStringLiteral("Tonalix"));
  titleBar()->raise();

  blinkTimer_ = new QTimer(this);
  blinkTimer_->setObjectName(QStringLiteral("BlinkTimer"));
  blinkTimer_->setInterval(WelcomeBlinkIntervalMs);
  connect(blinkTimer_, &QTimer::timeout, this, &WelcomeDialog::BlinkTimerTimer);
  // Finds the controls by objectName, so it has to follow the creation and naming of all of them.
  ApplyTexts(this, state_.Language);
}

Led* WelcomeDialog::led(int k) const { return k >= 1 && k <= 4 ? leds_[static_cast<std::size_t>(k - 1)] : nullptr; }

void WelcomeDialog::showEvent(QShowEvent* e) {
  DialogFrame::showEvent(e);
  // A spontaneous show comes from the window system, such as a restore after minimizing, and must
  // not restart the interval of the running timer.
  if (!e->spontaneous()) blinkTimer_->start();
}

// The LED's own colour is the blink state: each tick reads it and sets its successor. Index 1 is
// Led2, beside the screen resolution hint.
void WelcomeDialog::BlinkTimerTimer() { leds_[1]->setColor(NextWelcomeBlink(leds_[1]->color())); }

void WelcomeDialog::SpeedButton1Click() { accept(); }

void WelcomeDialog::BtnCloseClick() { accept(); }

void WelcomeDialog::done(int result) {
  blinkTimer_->stop();
  // Shown once: the data file keeps it off from now on.
  state_.WelcomeMessage = false;
  // Comes last, so the timer is stopped and the flag cleared by the time the base class ends the
  // dialog.
  DialogFrame::done(result);
}

}  // namespace tonalix::ui
