/*
 * Builds the about box once and replays its fade and LED wave at every opening. The constructor
 * makes all widgets, fills in the texts and leaves the revealed labels hidden. A show event leads
 * to FormActivate, which starts the fade and the timer; each tick then advances counter_ and
 * recolours the LEDs. Closing goes through done(), which puts everything back for the next
 * opening.
 */
#include "ui/dialogs/AboutDialog.h"

#include <QGraphicsOpacityEffect>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVariantAnimation>

#include "model/AboutWave.h"
#include "ui/dialogs/Logo.h"
#include "ui/frame/Texts.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/HintManager.h"
#include "ui/widgets/Led.h"
#include "version/Version.h"

namespace tonalix::ui {
namespace {

const QColor Silver(192, 192, 192);
const QColor Navy(0, 0, 128);

QLabel* MakeText(QWidget* parent, const char* name, const QString& text, QPoint at, QColor colour,
                 QFont font = QFont(QStringLiteral("Arial"))) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  // pixelSize() is -1 for a font sized in points, as the default argument is, so such a font gets
  // 11 pixels.
  if (font.pixelSize() <= 0) font.setPixelSize(11);
  l->setFont(font);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, colour);
  l->setPalette(pal);
  l->move(at);
  l->adjustSize();
  return l;
}

QFont Serif(int pixels, bool bold, bool italic) {
  QFont f(QStringLiteral("Times New Roman"));
  f.setStyleHint(QFont::Serif);
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

QLabel* MakePicture(QWidget* parent, const char* name, QPixmap (*render)(QSize), QRect place, const QString& what) {
  // The lambda may run after this function has returned, so it holds the size by value and not a
  // reference to `place`.
  auto* l = new DeferredPicture(parent, place, [render, size = place.size()] { return render(size); });
  l->setObjectName(QString::fromLatin1(name));
  l->setAccessibleName(what);
  return l;
}

}  // namespace

AboutDialog::AboutDialog(WindowHost& host, SessionState& session)
    : DialogFrame(host, session, QStringLiteral("TDlgAbout"), ClientSize, Centred) {
  setWindowTitle(QStringLiteral("About Tonalix"));
  QWidget* p = panel();
  // A child widget paints its palette's Window colour only when auto fill is on; without it the
  // black would not show.
  p->setAutoFillBackground(true);
  QPalette pal = p->palette();
  pal.setColor(QPalette::Window, Qt::black);
  p->setPalette(pal);

  logo_ = MakePicture(p, "Logo", RenderLogo, {33, 29, 228, 54}, QStringLiteral("Tonalix"));
  for (int k = 1; k <= AboutWaveLeds; ++k) {
    // Twenty pixels apart and one higher each, the last one a pixel closer.
    const int x = k < AboutWaveLeds ? 55 + 20 * (k - 1) : 234;
    Led* led = MakeLed(p, QStringLiteral("Led%1").arg(k), {x, 93 - (k - 1)}, WaveDark);
    // LED k is kept at index k - 1. The array has ten slots, so AboutWaveLeds must not exceed ten.
    leds_[static_cast<std::size_t>(k - 1)] = led;
  }
  MakeText(p, "LVersion", QStringLiteral("Version " TONALIX_VERSION), {128, 104}, Qt::white, Serif(14, true, true));
  MakePicture(p, "Credits", RenderCredits, {13, 130, 284, 20}, QStringLiteral("chords, scales, MIDI"));
  MakeText(p, "LInfo", QString(), {72, 157}, Qt::white, Serif(13, false, true));
  QLabel* note = MakeText(p, "LNote", QString(), {18, 180}, QColor(128, 128, 128));
  QFont small = note->font();
  small.setPixelSize(9);
  note->setFont(small);
  // A fixed box for wrapped text replaces the size MakeText took from the empty string; fitTexts
  // does not touch this label.
  note->setGeometry(18, 180, 275, 24);
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  // The four lines revealed with the logo, each centred on its own width:
  // where this build comes from, in the language of the text table.
  lines_[0] = MakeText(p, "LLine1", QString(), {36, 214}, Silver);
  lines_[1] = MakeText(p, "LLine2", QString(), {31, 232}, Silver);
  lines_[2] = MakeText(p, "LLine3", QString(), {31, 252}, Qt::white);
  lines_[3] = MakeText(p, "LLine4", QString(), {31, 269}, Qt::white);
  for (QLabel* l : lines_) l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  // The acknowledgements, from the text table as well.
  thanks_[0] = MakeText(p, "LThanks1", QString(), {18, 305}, Silver);
  thanks_[1] = MakeText(p, "LThanks2", QString(), {9, 322}, Silver);

  btnOk_ = MakeDialogButton(p, QStringLiteral("BtnOK"), QStringLiteral("... OK"), {8, 352, 289, 20});
  QPalette bp = btnOk_->palette();
  bp.setColor(QPalette::ButtonText, Navy);
  btnOk_->setPalette(bp);
  btnOk_->setAccessibleName(btnOk_->text());
  // Enter presses it while it has the focus, as Space does.
  btnOk_->setAutoDefault(true);
  connect(btnOk_, &QPushButton::clicked, this, &AboutDialog::BtnOKClick);

  titleBar()->setAccessibleName(QStringLiteral("Tonalix"));
  titleBar()->raise();

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("Timer"));
  timer_->setInterval(AboutWaveIntervalMs);
  connect(timer_, &QTimer::timeout, this, &AboutDialog::TimerTimer);

  for (QLabel* l : {logo_, lines_[0], lines_[1], lines_[2], lines_[3]}) {
    // Each label needs an effect of its own, since a QGraphicsOpacityEffect can serve just one
    // widget. The label owns it.
    auto* effect = new QGraphicsOpacityEffect(l);
    effect->setOpacity(1.0);
    l->setGraphicsEffect(effect);
  }
  ApplyTexts(this, state_.Language);
  // Measures the labels, so it has to follow ApplyTexts.
  fitTexts();

  reveal_ = new QVariantAnimation(this);
  reveal_->setStartValue(0.0);
  reveal_->setEndValue(1.0);
  reveal_->setDuration(RevealMs);
  connect(reveal_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { setRevealOpacity(v.toReal()); });
  // Needs reveal_ to exist, as it stops the animation first. The box starts hidden so that the
  // first opening fades in like later ones.
  setRevealed(false);
}

void AboutDialog::LanguageChanged(std::uint8_t) { fitTexts(); }

void AboutDialog::fitTexts() {
  // The four lines are centred between their left edge and the same margin
  // on the right; a line longer than that runs on to the right.
  for (QLabel* l : lines_) {
    // Shrinks the label to its text first; otherwise the width left by a longer text would win the
    // max below and stay.
    l->adjustSize();
    // A line at x 36 gets at least 304 - 72 = 232 pixels, which puts its centre at 152, the middle
    // of the box. Lines at x 31 get 242 and share that centre.
    l->setGeometry(l->x(), l->y(), std::max(l->width(), ClientSize.width() - 2 * l->x()), l->height());
  }
  for (QLabel* l : thanks_) l->adjustSize();
}

Led* AboutDialog::led(int k) const {
  return k >= 1 && k <= AboutWaveLeds ? leds_[static_cast<std::size_t>(k - 1)] : nullptr;
}

void AboutDialog::showEvent(QShowEvent* e) {
  DialogFrame::showEvent(e);
  // Spontaneous show events come from the window system, for instance when a minimized window is
  // restored; they must not restart the fade and the wave.
  if (!e->spontaneous()) FormActivate();
}

void AboutDialog::FormActivate() {
  titleBar()->update();
  setRevealed(true);
  counter_ = 1;
  // Dark until the first tick shows frame 1.
  for (int k = 1; k <= AboutWaveLeds; ++k) led(k)->setColor(WaveDark);
  timer_->start();
}

void AboutDialog::TimerTimer() {
  // The counter advances before drawing, so the value 1 set by FormActivate is a starting point
  // and is not itself drawn.
  counter_ = NextAboutWaveCounter(counter_);
  const int frame = AboutWaveFrameOf(counter_);
  for (int k = 1; k <= AboutWaveLeds; ++k) led(k)->setColor(AboutWaveColour(frame, k));
}

// accept() reaches done(), so the button and Escape share one way of cleaning up.
void AboutDialog::BtnOKClick() { accept(); }  // done() hides the revealed lines

void AboutDialog::BtnCloseClick() { BtnOKClick(); }

void AboutDialog::done(int result) {
  // However the box closes (also by Escape), the next opening plays the
  // reveal again and the wave stops.
  setRevealed(false);
  timer_->stop();
  DialogFrame::done(result);
}

void AboutDialog::setRevealed(bool shown) {
  // Stopped first in both cases, so that a fade still running cannot change the opacity set below.
  reveal_->stop();
  for (QLabel* l : {logo_, lines_[0], lines_[1], lines_[2], lines_[3]}) l->setVisible(shown);
  if (shown) {
    // Made transparent before the animation starts, so the labels do not flash at full strength
    // when they become visible.
    setRevealOpacity(0.0);
    reveal_->start();
  } else {
    // Back to full opacity while hidden, so RevealOpacity reads 1.0 whenever no fade has begun.
    setRevealOpacity(1.0);
  }
}

void AboutDialog::setRevealOpacity(qreal opacity) {
  for (QLabel* l : {logo_, lines_[0], lines_[1], lines_[2], lines_[3]})
    if (auto* e = qobject_cast<QGraphicsOpacityEffect*>(l->graphicsEffect())) e->setOpacity(opacity);
}

qreal AboutDialog::RevealOpacity() const {
  // The logo stands for all five labels, because setRevealOpacity gives them the same value.
  // Without an effect a label is drawn opaque, hence 1.0.
  auto* e = qobject_cast<QGraphicsOpacityEffect*>(logo_->graphicsEffect());
  return e != nullptr ? e->opacity() : 1.0;
}

}  // namespace tonalix::ui
