#include "ui/frame/TitleBar.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "model/Drag.h"
#include "ui/frame/ScreenArea.h"
#include "ui/widgets/HintManager.h"

namespace tonalix::ui {
namespace {

const QColor Red(255, 0, 0);
const QColor DarkBlue(0, 0, 170);

// The small close button: a raised grey face with a cross.
class CloseButton : public QPushButton {
 public:
  explicit CloseButton(QWidget* parent) : QPushButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(10, 10);
    setAccessibleName(QStringLiteral("Close"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = rect();
    const bool down = isDown();
    p.fillRect(r, QColor(192, 192, 192));
    p.setPen(down ? QColor(64, 64, 64) : Qt::white);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(down ? Qt::white : QColor(64, 64, 64));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(Qt::black);
    const int o = down ? 1 : 0;
    p.drawLine(3 + o, 3 + o, 6 + o, 6 + o);
    p.drawLine(6 + o, 3 + o, 3 + o, 6 + o);
  }
};

}  // namespace

TitleBar::TitleBar(Kind kind, QWidget* window, QWidget* parent)
    : GradientFill(parent), kind_(kind), window_(window) {
  setObjectName(QStringLiteral("GFTitelLeiste"));
  setDirection(Horizontal);

  label_ = new QLabel(QStringLiteral("Tonalix"), this);
  label_->setObjectName(QStringLiteral("Label1"));
  QFont f(QStringLiteral("Arial"));
  f.setStyleHint(QFont::SansSerif);
  f.setPointSize(8);
  label_->setFont(f);
  QPalette pal = label_->palette();
  pal.setColor(QPalette::WindowText, QColor(192, 192, 192));  // silver
  label_->setPalette(pal);
  label_->setAutoFillBackground(false);
  label_->setAttribute(Qt::WA_TranslucentBackground);
  // Clicks on the label drag the window like clicks on the bar.
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label_->adjustSize();
  label_->resize(label_->width(), 13);

  closeButton_ = new CloseButton(this);
  closeButton_->setObjectName(QStringLiteral("BtnClose"));
  HintManager::instance().setHint(closeButton_, QStringLiteral("close this window"));
  connect(closeButton_, &QPushButton::clicked, this, &TitleBar::closeClicked);

  applyColours();
}

void TitleBar::setScreenAreasProvider(std::function<std::vector<ScreenRect>()> provider) {
  screenAreas_ = std::move(provider);
}

void TitleBar::resetDrag() { dragging_ = false; }

void TitleBar::setLowColour(bool lowColour) {
  lowColour_ = lowColour;
  applyColours();
}

void TitleBar::applyColours() {
  const QColor begin = kind_ == ToolBar ? DarkBlue : Red;
  if (lowColour_) {
    setColors(begin, begin);
    setSteps(1);
  } else {
    setColors(begin, Qt::black);
    setSteps(256);
  }
}

std::vector<ScreenRect> TitleBar::screenAreas() const { return screenAreas_ ? screenAreas_() : AvailableScreens(); }

void TitleBar::resizeEvent(QResizeEvent* event) {
  GradientFill::resizeEvent(event);
  // What the caller has placed itself stays where it is.
  if (label_->pos() == autoLabel_) label_->move(autoLabel_ = QPoint(width() - 50, 0));
  if (closeButton_->pos() == autoButton_) closeButton_->move(autoButton_ = QPoint(width() - 10, 3));
}

// The mouse position is taken in bar coordinates from the global position and
// the window's own idea of where it is, so a move that the window system has
// not confirmed yet cannot make the window jump.
static QPoint BarPosition(const QMouseEvent* e, const QWidget* bar, const QWidget* window) {
  const QPoint barInWindow = bar->mapTo(window, QPoint(0, 0));
  return e->globalPosition().toPoint() - window->pos() - barInWindow;
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
  GradientFill::mousePressEvent(event);
  if (kind_ == FixedDialogBar || !window_) return;
  stored_ = BarPosition(event, this, window_);
  dragging_ = true;
}

void TitleBar::mouseMoveEvent(QMouseEvent* event) {
  GradientFill::mouseMoveEvent(event);
  if (!dragging_ || !window_) return;
  const QPoint p = BarPosition(event, this, window_);
  const DragPoint to = DragTarget(window_->x(), window_->y(), p.x(), p.y(), stored_.x(), stored_.y(),
                                  kind_ == ToolBar, screenAreas());
  if (to.Left == window_->x() && to.Top == window_->y()) return;
  window_->move(to.Left, to.Top);
  // Dialogs repaint while they are dragged; tool windows don't wait for it.
  if (kind_ != ToolBar) QCoreApplication::processEvents();
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event) {
  GradientFill::mouseReleaseEvent(event);
  dragging_ = false;
}

}  // namespace tonalix::ui
