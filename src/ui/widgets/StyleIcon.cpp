/*
 * Makes a QIcon whose engine keeps only a widget and a pixmap number until Qt first asks it to
 * draw or measure. Those requests all go through Icon(), which asks the widget's style once and
 * keeps the answer.
 */
#include "ui/widgets/StyleIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace tonalix::ui {

namespace {

class DeferredStyleIconEngine : public QIconEngine {
 public:
  DeferredStyleIconEngine(const QWidget* widget, QStyle::StandardPixmap which) : widget_(widget), which_(which) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  QIconEngine* clone() const override { return new DeferredStyleIconEngine(*this); }

 private:
  const QIcon& Icon() {
    // The flag is set even when the widget is gone, so a lookup that found nothing is not tried
    // again and the icon stays empty.
    if (!looked_up_) {
      const QStyle* style = widget_ ? widget_->style() : nullptr;
      if (style != nullptr) icon_ = style->standardIcon(which_, nullptr, widget_);
      looked_up_ = true;
    }
    return icon_;
  }

  // Turns null when the widget is destroyed, so an icon may outlive the widget it was made for.
  QPointer<const QWidget> widget_;
  QStyle::StandardPixmap which_;
  QIcon icon_;
  bool looked_up_ = false;
};

}  // namespace

QIcon DeferredStandardIcon(const QWidget* widget, QStyle::StandardPixmap which) {
  return QIcon(new DeferredStyleIconEngine(widget, which));
}

}  // namespace tonalix::ui
