#include "ui/widgets/AutoFoundLabel.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include "ui/widgets/HintManager.h"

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

namespace {
constexpr int ShadowOffset = 2;
}  // namespace

int AutoFoundLabel::textWidth() const { return std::max(0, width() - ShadowOffset); }

bool AutoFoundLabel::isCut() const { return fontMetrics().horizontalAdvance(text_) > textWidth(); }

QString AutoFoundLabel::shownText() const {
  return isCut() ? fontMetrics().elidedText(text_, Qt::ElideRight, textWidth()) : text_;
}

void AutoFoundLabel::updatePopUp() { HintManager::instance().setPopUpText(this, isCut() ? text_ : QString()); }

void AutoFoundLabel::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  updatePopUp();
}

void AutoFoundLabel::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::FontChange) updatePopUp();
}

void AutoFoundLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  updatePopUp();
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
  // Centred when it fits; from the left edge, cut with "…", when it does not.
  const bool cut = isCut();
  const int flags = (cut ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter) | Qt::TextSingleLine;
  const QString shown = shownText();
  const QRect area = cut ? QRect(0, 0, textWidth(), height()) : rect();
  // The grey shadow two pixels down and to the right, the text over it.
  p.setPen(QColor(128, 128, 128));
  p.drawText(area.translated(ShadowOffset, ShadowOffset), flags, shown);
  p.setPen(Qt::black);
  p.drawText(area, flags, shown);
}

}  // namespace tonalix::ui
