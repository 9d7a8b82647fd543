#pragma once
// The list box of the chord and scale list: a click, moving the current row
// with the keyboard while it has the focus, or Return on the highlighted row
// chooses the entry; changes made by the program do not.

#include <QListWidget>

namespace tonalix::ui {

class EntryListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit EntryListBox(QWidget* parent);
  // Runs `f` with the row changes it makes counted as the program's own.
  template <typename F>
  void programmatic(F f) {
    const bool was = programmatic_;
    programmatic_ = true;
    f();
    programmatic_ = was;
  }

 signals:
  void rowChosen();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool programmatic_ = false;
  bool mouseHeld_ = false;
  int rowAtPress_ = -1;
  bool chosenByClick_ = false;
};

}  // namespace tonalix::ui
