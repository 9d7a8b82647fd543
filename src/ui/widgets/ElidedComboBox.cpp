#include "ui/widgets/ElidedComboBox.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

namespace tonalix::ui {

ElidedComboBox::ElidedComboBox(QWidget* parent) : QComboBox(parent) {}

int ElidedComboBox::textWidth() const {
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  // The label is drawn a pixel in from each side of the edit field.
  return std::max(0, style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this).width() - 2);
}

QString ElidedComboBox::shownText() const {
  return fontMetrics().elidedText(currentText(), Qt::ElideRight, textWidth());
}

int ElidedComboBox::listWidth() const {
  const QAbstractItemView* list = view();
  int widest = 0;
  for (int i = 0; i < count(); ++i) widest = std::max(widest, list->fontMetrics().horizontalAdvance(itemText(i)));
  // The item's own margins as the view lays it out, its frame, the scroll bar.
  const int item = std::max(widest, count() > 0 ? list->sizeHintForColumn(0) : 0);
  return item + 2 * list->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8 +
         list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void ElidedComboBox::showPopup() {
  view()->setMinimumWidth(std::max(width(), listWidth()));
  QComboBox::showPopup();
}

void ElidedComboBox::paintEvent(QPaintEvent*) {
  // QComboBox's own painting, with the label cut to the box.
  QStylePainter p(this);
  p.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  p.drawComplexControl(QStyle::CC_ComboBox, opt);
  if (currentIndex() < 0 && !placeholderText().isEmpty()) {
    opt.palette.setBrush(QPalette::ButtonText, opt.palette.placeholderText());
    opt.currentText = placeholderText();
  }
  opt.currentText = opt.fontMetrics.elidedText(opt.currentText, Qt::ElideRight, textWidth());
  p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

}  // namespace tonalix::ui
