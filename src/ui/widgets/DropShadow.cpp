/*
 * Draws a button's shadow as two plain sibling widgets and keeps them in step with it.
 * AddDropShadow makes the strips and a ShadowFollower, which filters the button's events and
 * repositions both strips on a move, resize, show or hide.
 */
#include "ui/widgets/DropShadow.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace tonalix::ui {
namespace {

const QColor ShadowColour(128, 128, 128);
constexpr int Depth = 5;
constexpr int Inset = 8;

// Keeps the two strips beside their button.
class ShadowFollower : public QObject {
 public:
  // As a child of the button, the follower is destroyed along with it.
  ShadowFollower(QWidget* button, QWidget* right, QWidget* bottom)
      : QObject(button), button_(button), right_(right), bottom_(bottom) {
    place();
  }
  ~ShadowFollower() override {
    // The strips belong to the button's parent, so they must be deleted here when the button goes
    // alone. If the parent deleted them first, the QPointers are null and delete does nothing.
    delete right_;
    delete bottom_;
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == button_) {
      switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
          place();
          break;
        default:
          break;
      }
    }
    return false;
  }

  void place() {
    if (!right_ || !bottom_) return;
    const QRect g = button_->geometry();
    // A 75 x 25 button at (10, 20) gets a right strip at (85, 28) of 5 x 22 and a bottom strip at
    // (18, 45) of 72 x 5. They overlap in the lower right corner.
    right_->setGeometry(g.x() + g.width(), g.y() + Inset, Depth, g.height() - Inset + Depth);
    bottom_->setGeometry(g.x() + Inset, g.y() + g.height(), g.width() - Inset + Depth, Depth);
    // isHidden, unlike isVisible, stays false while only the parent is not shown yet, so the
    // strips appear together with the window.
    const bool visible = !button_->isHidden();
    right_->setVisible(visible);
    bottom_->setVisible(visible);
    right_->stackUnder(button_);
    bottom_->stackUnder(button_);
  }

 private:
  QWidget* button_;
  QPointer<QWidget> right_;
  QPointer<QWidget> bottom_;
};

QWidget* MakeStrip(QWidget* parent) {
  auto* strip = new QWidget(parent);
  // Clicks on the shadow go to what lies beneath.
  strip->setAttribute(Qt::WA_TransparentForMouseEvents);
  strip->setAutoFillBackground(true);
  QPalette pal = strip->palette();
  pal.setColor(QPalette::Window, ShadowColour);
  strip->setPalette(pal);
  return strip;
}

}  // namespace

void AddDropShadow(QWidget* button) {
  if (!button || !button->parentWidget()) return;
  QWidget* parent = button->parentWidget();
  auto* follower = new ShadowFollower(button, MakeStrip(parent), MakeStrip(parent));
  button->installEventFilter(follower);
}

}  // namespace tonalix::ui
