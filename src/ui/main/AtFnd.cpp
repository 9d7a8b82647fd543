#include "ui/main/AtFnd.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QPainter>

#include "model/AutoFind.h"
#include "ui/dialogs/WindowContext.h"
#include "ui/widgets/Cp1252.h"

namespace tonalix::ui {

namespace {

// For screen readers the auto-find text is a notification: its name is the
// chord names it shows, and each new text is announced as a notification
// that appears, which screen readers speak whichever window has the focus.
class AutoFoundAccessible : public QAccessibleWidget {
 public:
  explicit AutoFoundAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<const AutoFoundLabel*>(widget())->text();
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

TMF_AtFnd::TMF_AtFnd(WindowContext& context)
    : MainToolWindow(context, QStringLiteral("TMF_AtFnd"), QSize(532, 50), &AppState::AutoFindWindowVisible) {
  label_ = new AutoFoundLabel(panel());
  label_->setObjectName(QStringLiteral("LAutoFound"));
  label_->setGeometry(6, 20, 519, 23);
}

void TMF_AtFnd::RunAutoFind() {
  const AppState& s = context_.State();
  label_->setText(FromCp1252(AutoFindChord(s.PressedKeys, s.ActiveChords(), s.NoteNames)));
}

}  // namespace tonalix::ui
