#include "ui/widgets/ItemViewAccessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

namespace tonalix::ui {
namespace {

class DetachedPart : public QAccessibleWidget {
 public:
  explicit DetachedPart(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}
  QAccessibleInterface* parent() const override { return nullptr; }
};

QAccessibleInterface* PartFactory(const QString&, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(object);
  // Only the view's own parts: a widget put into a view by its owner (an
  // editor, an index widget) is not one of them.
  if (qobject_cast<QAbstractItemView*>(w->parentWidget()) == nullptr || w->isWindow()) return nullptr;
  const QString name = w->objectName();
  const bool part = name == QLatin1String("qt_scrollarea_viewport") || name == QLatin1String("qt_scrollarea_hcontainer") ||
                    name == QLatin1String("qt_scrollarea_vcontainer") || object->inherits("QHeaderView");
  return part ? new DetachedPart(w) : nullptr;
}

}  // namespace

void DetachItemViewParts() {
  static const bool installed = [] {
    QAccessible::installFactory(PartFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace tonalix::ui
