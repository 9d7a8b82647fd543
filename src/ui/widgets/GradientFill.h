#pragma once
// A panel filled with colour bands from one colour to another.

#include <QColor>
#include <QWidget>

class QMouseEvent;

namespace tonalix::ui {

class GradientFill : public QWidget {
  Q_OBJECT
 public:
  enum Direction { Horizontal, Vertical };

  explicit GradientFill(QWidget* parent = nullptr);

  void setColors(QColor begin, QColor end);
  QColor beginColor() const { return begin_; }
  QColor endColor() const { return end_; }
  void setDirection(Direction d);
  Direction direction() const { return direction_; }
  // Number of colour bands; 1 paints one solid colour (the begin colour).
  void setSteps(int steps);
  int steps() const { return steps_; }

  // Colour of band i of n (0-based), as painted.
  static QColor bandColor(QColor begin, QColor end, int i, int n);

 signals:
  void mousePressed(QMouseEvent* event);
  void mouseMoved(QMouseEvent* event);
  void mouseReleased(QMouseEvent* event);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QColor begin_{Qt::red};
  QColor end_{Qt::black};
  Direction direction_ = Horizontal;
  int steps_ = 256;
};

}  // namespace tonalix::ui
