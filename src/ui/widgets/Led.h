#pragma once
// A small filled rectangle showing one colour.

#include <QSize>
#include <QWidget>
#include <cstdint>

namespace tonalix::ui {

class Led : public QWidget {
  Q_OBJECT
 public:
  explicit Led(QWidget* parent = nullptr, QSize size = QSize(12, 5));
  explicit Led(QSize size, QWidget* parent = nullptr) : Led(parent, size) {}

  // 0x00BBGGRR. Repaints only when the colour changes.
  void setColor(std::uint32_t bgr);
  std::uint32_t color() const { return color_; }

  // What the LED marks and whether it is on, for screen readers, in the
  // language (LanguageEnglish or LanguageGerman): "Root D, on", "Grundton
  // D, an". Only a change is announced.
  void setMeaning(const QString& what, bool on, std::uint8_t language);

 signals:
  void mousePressed(Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::uint32_t color_ = 0;
};

}  // namespace tonalix::ui
