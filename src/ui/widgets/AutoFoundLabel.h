#pragma once
// The auto-find text line of the auto-find window.

#include <QString>
#include <QWidget>

namespace tonalix::ui {

// The auto-find text line: centred, black with a grey drop shadow.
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

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString text_;
  QString spoken_;
};

}  // namespace tonalix::ui
