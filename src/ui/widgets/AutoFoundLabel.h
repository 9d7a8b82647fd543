#pragma once
// The auto-find text line of the auto-find window.

#include <QString>
#include <QWidget>

namespace tonalix::ui {

// The auto-find text line: centred, black with a grey drop shadow. A text
// wider than the line is shown from its start and cut at the end with "…",
// so the first chord can always be read; the whole text then pops up as the
// line's hint. Screen readers get the whole text as its name, always.
class AutoFoundLabel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText)
 public:
  explicit AutoFoundLabel(QWidget* parent);
  QString text() const { return text_; }
  void setText(const QString& text);
  // What screen readers say in place of the text (empty: the text itself).
  // Set it before the text, which announces the change.
  void setSpokenText(const QString& spoken) { spoken_ = spoken; }
  QString spokenText() const { return spoken_.isEmpty() ? text_ : spoken_; }

  // What the line shows: the text, or its start with "…" when it is cut.
  QString shownText() const;
  bool isCut() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  // The width the text may take: the line less its shadow's offset.
  int textWidth() const;
  void updatePopUp();

  QString text_;
  QString spoken_;
};

}  // namespace tonalix::ui
