#pragma once
// A drop-down list of long names in a narrow box (the instruments): the
// closed box shows the chosen item cut at its end with "…" instead of
// clipped in the middle of a letter, and the list opens as wide as its
// longest item, as lists of names usually do.

#include <QComboBox>
#include <QString>

namespace tonalix::ui {

class ElidedComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit ElidedComboBox(QWidget* parent = nullptr);

  // What the closed box shows of the current item.
  QString shownText() const;
  // The width the open list takes at least: its longest item, its frame and
  // its scroll bar.
  int listWidth() const;

  void showPopup() override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  int textWidth() const;
};

}  // namespace tonalix::ui
