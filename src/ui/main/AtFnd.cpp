#include <QPainter>

#include "ui/main/MainForm.h"
#include "ui/main/ToolWindows.h"

namespace tonalix::ui {

AutoFoundLabel::AutoFoundLabel(QWidget* parent) : QWidget(parent) {
  QFont f(QStringLiteral("Times New Roman"));
  f.setPixelSize(16);
  setFont(f);
}

void AutoFoundLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update();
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

TMF_AtFnd::TMF_AtFnd(TMainform& main)
    : MainToolWindow(main, QStringLiteral("TMF_AtFnd"), QSize(532, 50), &AppState::AutoFindWindowVisible) {
  label_ = new AutoFoundLabel(panel());
  label_->setObjectName(QStringLiteral("LAutoFound"));
  label_->setGeometry(6, 20, 519, 23);
}

}  // namespace tonalix::ui
