/*
 * Builds the small widgets that windows share and hands each back as a raw pointer, owned by the
 * Qt parent it was given. The dialog button goes through the plain button's maker, so font and
 * shadow are set in one place. The deferred picture keeps a drawing function until its first show
 * event or an earlier explicit call, whichever comes first.
 */
#include "ui/widgets/Controls.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>

#include "ui/widgets/DropShadow.h"
#include "ui/widgets/Led.h"

namespace tonalix::ui {

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  QFont f = b->font();
  f.setPixelSize(11);
  b->setFont(f);
  b->setGeometry(geometry);
  AddDropShadow(b);
  return b;
}

QPushButton* MakeDialogButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry) {
  QPushButton* b = MakeButton(parent, name, caption, geometry);
  b->setAutoDefault(false);
  return b;
}

Led* MakeLed(QWidget* parent, const QString& name, const QPoint& topLeft, std::uint32_t colour) {
  auto* led = new Led(parent);
  led->setObjectName(name);
  led->move(topLeft);
  led->setColor(colour);
  return led;
}

QFrame* MakeBevel(QWidget* parent, const QRect& place) {
  auto* f = new QFrame(parent);
  f->setFrameStyle(QFrame::Box | QFrame::Sunken);
  f->setLineWidth(1);
  f->setGeometry(place);
  // Without this the frame would take the clicks meant for sibling controls it lies over.
  f->setAttribute(Qt::WA_TransparentForMouseEvents);
  return f;
}

QFrame* MakeGreyBar(QWidget* parent, const QString& name, const QRect& place) {
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  f->setFrameStyle(QFrame::NoFrame);
  // A child widget otherwise leaves its background unpainted, and the palette's grey would not
  // appear.
  f->setAutoFillBackground(true);
  QPalette p = f->palette();
  p.setColor(QPalette::Window, QColor(128, 128, 128));
  f->setPalette(p);
  f->setGeometry(place);
  return f;
}

QPixmap MakeSharpPixmap(const QSize& logicalSize) {
  const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
  // Size in device pixels: 100 x 40 at ratio 1.5 gives 150 x 60, while painters still use 100 x 40
  // coordinates once the ratio is set.
  QPixmap pm(logicalSize * ratio);
  pm.setDevicePixelRatio(ratio);
  // A new pixmap's contents are undefined until filled.
  pm.fill(Qt::transparent);
  return pm;
}

DeferredPicture::DeferredPicture(QWidget* parent, const QRect& geometry, std::function<QPixmap()> render)
    : QLabel(parent), render_(std::move(render)) {
  setGeometry(geometry);
}

void DeferredPicture::ensureDrawn() {
  if (!render_) return;
  setPixmap(render_());
  // The empty function marks the picture as drawn, so later shows return at once, and it frees
  // whatever the function captured.
  render_ = nullptr;
}

void DeferredPicture::showEvent(QShowEvent* e) {
  ensureDrawn();
  QLabel::showEvent(e);
}

}  // namespace tonalix::ui
