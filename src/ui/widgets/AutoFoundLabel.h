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

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString text_;
};

}  // namespace tonalix::ui
