#include "ui/widgets/EntryListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/widgets/ItemViewAccessibility.h"

namespace tonalix::ui {

EntryListBox::EntryListBox(QWidget* parent) : QListWidget(parent) {
  DetachItemViewParts();
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  // A row the user moves to with the keyboard counts as a click; a press of
  // the mouse waits for its click.
  connect(this, &QListWidget::currentRowChanged, this, [this](int) {
    if (!programmatic_ && !mouseHeld_) emit rowChosen();
  });
  connect(this, &QListWidget::clicked, this, [this](const QModelIndex&) {
    chosenByClick_ = true;
    if (!programmatic_) emit rowChosen();
  });
}

void EntryListBox::mousePressEvent(QMouseEvent* e) {
  mouseHeld_ = true;
  rowAtPress_ = currentRow();
  QListWidget::mousePressEvent(e);
}

void EntryListBox::mouseReleaseEvent(QMouseEvent* e) {
  chosenByClick_ = false;
  QListWidget::mouseReleaseEvent(e);  // emits clicked when pressed and let go on one row
  mouseHeld_ = false;
  // Dragged to another row and let go there: that row is chosen as well.
  if (!chosenByClick_ && !programmatic_ && currentRow() != rowAtPress_) emit rowChosen();
}

void EntryListBox::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentRow() >= 0) {
    emit rowChosen();
    e->accept();
    return;
  }
  QListWidget::keyPressEvent(e);
}

}  // namespace tonalix::ui
