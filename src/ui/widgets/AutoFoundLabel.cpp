#include "ui/widgets/AutoFoundLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace tonalix::ui {

namespace {

// For screen readers the auto-find text is a notification: its name is the
// chord names it shows, and each new text is announced as a notification
// that appears, which screen readers speak whichever window has the focus.
class AutoFoundAccessible : public QAccessibleWidget {
 public:
  explicit AutoFoundAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<const AutoFoundLabel*>(widget())->spokenText();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* AutoFoundFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("tonalix::ui::AutoFoundLabel") && object != nullptr && object->isWidgetType())
    return new AutoFoundAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

AutoFoundLabel::AutoFoundLabel(QWidget* parent) : QWidget(parent) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(AutoFoundFactory);
    return true;
  }();
  (void)factoryInstalled;
  QFont f(QStringLiteral("Times New Roman"));
  f.setPixelSize(16);
  setFont(f);
}

void AutoFoundLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update();
  if (QAccessible::isActive()) {
    QAccessibleEvent name(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    if (!text_.isEmpty() && isVisible()) {
      QAccessibleEvent shown(this, QAccessible::ObjectShow);
      QAccessible::updateAccessibility(&shown);
    }
  }
}

void AutoFoundLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int flags = Qt::AlignCenter | Qt::TextSingleLine;
  // The grey shadow two pixels down and to the right, the text over it.
  p.setPen(QColor(128, 128, 128));
  p.drawText(rect().translated(2, 2), flags, text_);
  p.setPen(Qt::black);
  p.drawText(rect(), flags, text_);
}

}  // namespace tonalix::ui
