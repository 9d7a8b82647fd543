#include "ui/widgets/HintManager.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <utility>

#include "model/Hint.h"

namespace tonalix::ui {
namespace {

QColor g_background(249, 236, 215);
const QColor ShadowColour(128, 128, 128);
constexpr int ShadowSize = 2;
constexpr int HideAfterMs = 2500;

QFont HintFont() {
  QFont f(QStringLiteral("Arial"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(9);
  f.setBold(true);
  return f;
}

// The model's split of a hint into its short and long part.
std::pair<QString, QString> SplitQ(const QString& full) {
  const HintParts parts = SplitHint(full.toStdString());
  return {QString::fromStdString(parts.Short), QString::fromStdString(parts.Long)};
}

}  // namespace

QString ShortHint(const QString& fullHint) { return SplitQ(fullHint).first; }

// The pop-up: a framed box with a grey shadow below and to the right.
class HintWindow : public QWidget {
 public:
  HintWindow()
      : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                             Qt::BypassWindowManagerHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("HintWindow"));
    hideTimer_.setSingleShot(true);
    connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
  }

  void showText(const QPoint& globalPos, const QString& text) {
    text_ = text;
    const QFontMetrics fm(HintFont());
    const QSize box = fm.size(0, text_) + QSize(8, 4);
    const QSize total = box + QSize(ShadowSize, ShadowSize);
    // The box and its shadow; the two corners the shadow leaves free are
    // masked out so the desktop shows through.
    QRegion shape(0, 0, box.width(), box.height());
    shape += QRegion(ShadowSize, ShadowSize, box.width(), box.height());
    setFixedSize(total);
    setMask(shape);

    QPoint pos = globalPos + QPoint(0, 20);
    if (const QScreen* s = QGuiApplication::screenAt(globalPos)) {
      const QRect area = s->availableGeometry();
      if (pos.x() + total.width() > area.right()) pos.setX(area.right() - total.width());
      if (pos.y() + total.height() > area.bottom()) pos.setY(globalPos.y() - total.height() - 4);
      pos.setX(std::max(pos.x(), area.left()));
    }
    move(pos);
    show();
    update();
    hideTimer_.start(HideAfterMs);
  }

  QString text() const { return isVisible() ? text_ : QString(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect box(0, 0, width() - ShadowSize, height() - ShadowSize);
    p.fillRect(box.translated(ShadowSize, ShadowSize), ShadowColour);
    p.fillRect(box, g_background);
    p.setPen(ShadowColour);
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    p.setFont(HintFont());
    p.drawText(box, Qt::AlignCenter, text_);
  }

 private:
  QString text_;
  QTimer hideTimer_;
};

HintManager& HintManager::instance() {
  // One for the whole process; it watches whichever application exists.
  static HintManager* manager = new HintManager;
  manager->attach();
  return *manager;
}

HintManager::HintManager() = default;

void HintManager::attach() {
  if (!qApp || attachedTo_ == qApp) return;
  attachedTo_ = qApp;
  qApp->installEventFilter(this);
}

void HintManager::setHint(QWidget* widget, const QString& fullHint) {
  if (!widget) return;
  if (!hints_.contains(widget))
    connect(widget, &QObject::destroyed, this,
            [this](QObject* o) { hints_.remove(static_cast<const QWidget*>(o)); });
  hints_.insert(widget, fullHint);
  // A screen reader speaks the short part as the control's description.
  const QString shortPart = SplitQ(fullHint).first;
  if (widget->accessibleDescription() != shortPart) widget->setAccessibleDescription(shortPart);
}

void HintManager::setPopUpText(QWidget* widget, const QString& text) {
  if (!widget) return;
  // An empty text is kept as well: the widget stays watched once.
  if (!popUps_.contains(widget))
    connect(widget, &QObject::destroyed, this, [this](QObject* o) { popUps_.remove(static_cast<const QWidget*>(o)); });
  popUps_.insert(widget, text);
}

bool HintManager::hasOwnOrInherited(QWidget* w, QString* out) const {
  for (; w; w = w->parentWidget()) {
    const auto it = hints_.constFind(w);
    if (it != hints_.constEnd()) {
      *out = it.value();
      return true;
    }
  }
  return false;
}

QString HintManager::hint(QWidget* widget) const {
  QString h;
  hasOwnOrInherited(widget, &h);
  return h;
}

void HintManager::setEnabled(bool showHints) {
  enabled_ = showHints;
  haveLast_ = false;  // the next announcement reaches the status line again
  if (!enabled_) hideHint();
}

void HintManager::applyStyle(bool lowColour) {
  g_background = lowColour ? QColor(255, 255, 255) : QColor(249, 236, 215);
  // Tooltips that bypass the manager (none of ours) look the same.
  QPalette pal = QToolTip::palette();
  pal.setColor(QPalette::ToolTipBase, g_background);
  pal.setColor(QPalette::ToolTipText, Qt::black);
  pal.setColor(QPalette::Window, g_background);
  pal.setColor(QPalette::WindowText, Qt::black);
  QToolTip::setPalette(pal);
  QToolTip::setFont(HintFont());
  if (HintManager::instance().window_) HintManager::instance().window_->update();
}

QString HintManager::shownHint() const { return window_ ? window_->text() : QString(); }

QWidget* HintManager::hintWindow() const { return window_; }

void HintManager::hideHint() {
  if (window_) window_->hide();
}

void HintManager::announce(QWidget* w) {
  if (!enabled_) return;
  QString full;
  if (!hasOwnOrInherited(w, &full)) return;
  const QString longPart = SplitQ(full).second;
  if (haveLast_ && longPart == lastLong_) return;
  haveLast_ = true;
  lastLong_ = longPart;
  emit longHintChanged(longPart);
}

bool HintManager::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  if (w == window_) return false;
  switch (event->type()) {
    case QEvent::ToolTip: {
      QString full;
      const bool ours = hasOwnOrInherited(w, &full);
      if (!enabled_) {
        hideHint();
        QToolTip::hideText();
        return true;
      }
      if (!ours) return false;
      const QString popUp = popUps_.value(w);
      const QString shortPart = popUp.isEmpty() ? SplitQ(full).first : popUp;
      if (shortPart.isEmpty()) {
        hideHint();
      } else {
        if (!window_) window_ = new HintWindow;
        window_->showText(static_cast<QHelpEvent*>(event)->globalPos(), shortPart);
      }
      return true;
    }
    case QEvent::Enter: {
      // The toolkit pops tooltips up only over the active window and the
      // windows it owns; the program's hints pop up over each of its
      // windows whichever of them is active (not while another program is).
      QString full;
      if (hasOwnOrInherited(w, &full))
        w->window()->setAttribute(Qt::WA_AlwaysShowToolTips, QApplication::activeWindow() != nullptr);
      announce(w);
      break;
    }
    case QEvent::Leave:
      hideHint();
      // The mouse is back over the parent, which gets no Enter of its own.
      if (!w->isWindow()) announce(w->parentWidget());
      break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
      hideHint();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace tonalix::ui
