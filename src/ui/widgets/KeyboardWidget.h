#pragma once
// A piano keyboard of one to three octaves with an LED on every key.
//
// Positions are 1-based: position 1 is the lowest C, 12 per octave.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/KeyPattern.h"

namespace tonalix::ui {

class Led;

class KeyboardWidget : public QWidget {
  Q_OBJECT
 public:
  explicit KeyboardWidget(int octaves, QWidget* parent = nullptr);

  int octaves() const { return octaves_; }
  int keyCount() const { return octaves_ * 12; }

  // LED p shows `on` when key p is lit and blinkPhase is set, else `off`.
  // Positions beyond the keyboard are ignored. Only LEDs whose colour
  // changes are repainted.
  void setLeds(const tonalix::KeyPattern& keys, bool blinkPhase, std::uint32_t on, std::uint32_t off);

  // The keys sounding now take a pressed look (darker, sunk by a pixel);
  // the LEDs are not touched.
  void setSounding(const tonalix::KeyPattern& keys);
  bool isSounding(int position) const;

  Led* led(int position) const;      // nullptr outside 1..keyCount()
  QWidget* key(int position) const;  // nullptr outside 1..keyCount()

  // What screen readers say for the keys ("E2, lit", "Cis1, leuchtet") and,
  // when `namedLeds`, for the LEDs ("LED E2, on"): in the language
  // (LanguageEnglish or LanguageGerman), whatever the blink phase. The
  // names follow every setLeds and change at once with the language.
  void setSpokenNames(std::uint8_t language, bool namedLeds);

  // Gives every key and LED the same hint (through the HintManager).
  void setHintForAll(const QString& hint);

  // Geometry of the layout, relative to the widget.
  static QRect keyRect(int position);
  static QRect ledRect(int position);
  static bool isBlack(int position);

 signals:
  void keyMouseDown(int position, Qt::MouseButton button);
  // The left button went down on key `position` and the mouse moved past the
  // drag distance with it held: a drag, not a click (the press has been
  // announced by keyMouseDown already).
  void keyDragStarted(int position);

 private:
  int octaves_;
  std::vector<QWidget*> keys_;  // index position - 1
  std::vector<Led*> leds_;
  std::vector<bool> lit_;  // as the last setLeds had them
  std::uint8_t language_;
  bool namedLeds_ = false;
  void nameKeys();
  tonalix::KeyPattern sounding_;
};

}  // namespace tonalix::ui
