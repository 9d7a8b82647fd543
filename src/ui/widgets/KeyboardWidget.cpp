/*
 * Lays out a row of key widgets with an LED on each and turns a press on either into the same
 * keyMouseDown signal with a 1-based position. Keys, LEDs and lit flags sit in parallel vectors
 * indexed by position - 1; the constructor gives them their size, and later calls only change what
 * the elements show. Lit state (setLeds) and sounding state (setSounding) are independent: the
 * first drives LED colours and spoken names, the second the pressed look. Changes that affect a
 * spoken name end in nameKeys, which reads the stored lit flags and language.
 */
#include "ui/widgets/KeyboardWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <functional>

#include "model/AppState.h"
#include "model/NoteNames.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/HintManager.h"
#include "ui/widgets/Led.h"
#include "ui/widgets/Spoken.h"

namespace tonalix::ui {
namespace {

// x offset within an octave: white keys by their white index, black keys fixed.
constexpr std::array<int, 12> OffsetInOctave = {0, 12, 20, 32, 40, 60, 72, 80, 92, 100, 112, 120};

// One pixel wider than the 20-pixel step between white keys, so neighbours share the column of
// their outline.
constexpr QSize WhiteKeySize(21, 80);
constexpr QSize BlackKeySize(17, 50);
constexpr std::uint32_t WhiteKeyColour = 0xF0F0F0;

// One key: a rounded rectangle with a black outline.
class KeyShape : public QWidget {
 public:
  KeyShape(bool black, QWidget* parent) : QWidget(parent), black_(black) {}
  std::function<void(Qt::MouseButton)> onPress;
  std::function<void()> onDrag;

  // Runs for every key whenever the pattern changes, so an unchanged key returns before it would
  // ask for a repaint.
  void setSounding(bool on) {
    if (on == sounding_) return;
    sounding_ = on;
    update();
  }
  bool sounding() const { return sounding_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::black);
    if (!sounding_) {
      p.setBrush(black_ ? QColor(Qt::black) : ColorFromBgr(WhiteKeyColour));
      // An outline one pixel wide reaches one pixel past the rectangle's size, so the size is
      // reduced by one to keep the right and bottom edges inside the widget.
      p.drawRoundedRect(QRect(0, 0, width() - 1, height() - 1), 3, 3);
      return;
    }
    // Pressed: a shade darker, a pixel lower, with the shadow of the key
    // above it along the top edge.
    p.setBrush(black_ ? QColor(0x60, 0x60, 0x70) : QColor(0xB8, 0xC4, 0xD8));
    p.drawRoundedRect(QRect(0, 1, width() - 1, height() - 2), 3, 3);
    p.setPen(QColor(0x40, 0x40, 0x50));
    p.drawLine(1, 2, width() - 2, 2);
  }
  void mousePressEvent(QMouseEvent* e) override {
    // Only a left press arms a drag. Any other button stores (-1, -1), which mouseMoveEvent reads
    // as "no drag from here"; this also disarms a left press still being held.
    pressAt_ = e->button() == Qt::LeftButton ? e->position().toPoint() : QPoint(-1, -1);
    dragged_ = false;
    if (onPress) onPress(e->button());
    e->accept();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    e->accept();
    if (dragged_ || pressAt_.x() < 0 || !(e->buttons() & Qt::LeftButton)) return;
    // The distance is the sum of both axes: with a drag distance of 10, a move of 6 right and 3
    // down (9) is still a click, 6 and 4 starts the drag.
    if ((e->position().toPoint() - pressAt_).manhattanLength() < QApplication::startDragDistance()) return;
    // Set before the callback, so moves delivered while it runs cannot start a second drag; the
    // next press clears it.
    dragged_ = true;
    if (onDrag) onDrag();
  }

 private:
  bool black_;
  bool sounding_ = false;
  QPoint pressAt_{-1, -1};
  bool dragged_ = false;
};

}  // namespace

bool KeyboardWidget::isBlack(int position) { return noteOfPosition(position).Black; }

// The position must be at least 1, since it indexes the tables unchecked; there is no upper limit.
// Position 14 gives octave 1 and note 1, so x = 140 + 12 = 152 with the size of a black key.
QRect KeyboardWidget::keyRect(int position) {
  const int octave = (position - 1) / 12;
  const int note = (position - 1) % 12;
  const int x = 140 * octave + OffsetInOctave[static_cast<std::size_t>(note)];
  return QRect(QPoint(x, 0), Notes[static_cast<std::size_t>(note)].Black ? BlackKeySize : WhiteKeySize);
}

// The LED ends four pixels above the key's lower edge: 41 + 5 = 46 of 50 on a black key, 71 + 5 =
// 76 of 80 on a white one.
QRect KeyboardWidget::ledRect(int position) {
  const QRect k = keyRect(position);
  return isBlack(position) ? QRect(k.x() + 3, 41, 12, 5) : QRect(k.x() + 5, 71, 12, 5);
}

KeyboardWidget::KeyboardWidget(int octaves, QWidget* parent)
    : QWidget(parent), octaves_(std::clamp(octaves, 1, 3)), language_(LanguageEnglish) {
  // Each octave is seven steps of 20 pixels; the extra pixel holds the right outline of the last
  // white key.
  setFixedSize(140 * octaves_ + 1, 80);
  const int n = keyCount();
  keys_.assign(static_cast<std::size_t>(n), nullptr);
  leds_.assign(static_cast<std::size_t>(n), nullptr);
  lit_.assign(static_cast<std::size_t>(n), false);
  // White keys first, then the black keys above them, then the LEDs on top.
  for (int pass = 0; pass < 2; ++pass) {
    for (int p = 1; p <= n; ++p) {
      // Siblings created later lie on top and get the mouse first. A black key made before its
      // white neighbours would be partly covered by them and lose presses there.
      if (isBlack(p) != (pass == 1)) continue;
      auto* key = new KeyShape(isBlack(p), this);
      const QString name = QString::fromLatin1(noteOfPosition(p).Suffix) +
                           QString::number((p - 1) / 12 + 1);
      key->setObjectName(QStringLiteral("Key") + name);
      key->setGeometry(keyRect(p));
      key->onPress = [this, p](Qt::MouseButton b) { emit keyMouseDown(p, b); };
      key->onDrag = [this, p] { emit keyDragStarted(p); };
      keys_[static_cast<std::size_t>(p - 1)] = key;
    }
  }
  for (int p = 1; p <= n; ++p) {
    auto* led = new Led(this, QSize(12, 5));
    const QString name = QString::fromLatin1(noteOfPosition(p).Suffix) +
                         QString::number((p - 1) / 12 + 1);
    led->setObjectName(QStringLiteral("Led") + name);
    led->move(ledRect(p).topLeft());
    // The LED covers part of its key and takes the press itself, so it has to pass on the
    // position. Only keys report drags; a press that starts on an LED gives keyMouseDown alone.
    connect(led, &Led::mousePressed, this, [this, p](Qt::MouseButton b) { emit keyMouseDown(p, b); });
    leds_[static_cast<std::size_t>(p - 1)] = led;
  }
  // Needs both vectors filled, as it reads every key and may read every LED.
  nameKeys();
}

void KeyboardWidget::setLeds(const tonalix::KeyPattern& keys, bool blinkPhase, std::uint32_t on,
                             std::uint32_t off) {
  // Led::setColor repaints only a changed LED, so a blink tick costs at most
  // one repaint per lit key.
  const int n = keyCount();
  for (int p = 1; p <= n; ++p) {
    const bool lit = isLit(keys, p);
    leds_[static_cast<std::size_t>(p - 1)]->setColor(blinkPhase && lit ? on : off);
    // Stores the lit state without the blink phase. A lit key in the dark phase shows `off`, yet
    // its spoken name stays "lit" instead of changing at every tick.
    lit_[static_cast<std::size_t>(p - 1)] = lit;
  }
  nameKeys();
}

void KeyboardWidget::setSpokenNames(std::uint8_t language, bool namedLeds) {
  language_ = language;
  namedLeds_ = namedLeds;
  nameKeys();
}

void KeyboardWidget::nameKeys() {
  // A screen reader hears the key's note and octave and whether it is lit,
  // whatever the blink phase ("E2, lit"); setAccessibleName announces only a
  // change.
  for (int p = 1; p <= keyCount(); ++p) {
    const bool lit = lit_[static_cast<std::size_t>(p - 1)];
    // Position 17 gives note 16 % 12 + 1 = 5 and octave 16 / 12 + 1 = 2, so "E2".
    const QString note = SpokenNote((p - 1) % 12 + 1, language_) + QString::number((p - 1) / 12 + 1);
    QWidget* k = keys_[static_cast<std::size_t>(p - 1)];
    const QString name = lit ? note + QStringLiteral(", ") + SpokenLit(language_) : note;
    if (k->accessibleName() != name) k->setAccessibleName(name);
    if (namedLeds_) leds_[static_cast<std::size_t>(p - 1)]->setMeaning(QStringLiteral("LED ") + note, lit, language_);
  }
}

// The casts here and in isSounding rely on the constructor storing nothing but KeyShape objects in
// keys_; the vector holds plain QWidget pointers because KeyShape is local to this source file.
void KeyboardWidget::setSounding(const tonalix::KeyPattern& keys) {
  sounding_ = keys;
  const int n = keyCount();
  for (int p = 1; p <= n; ++p)
    static_cast<KeyShape*>(keys_[static_cast<std::size_t>(p - 1)])->setSounding(isLit(keys, p));
}

bool KeyboardWidget::isSounding(int position) const {
  if (position < 1 || position > keyCount()) return false;
  return static_cast<KeyShape*>(keys_[static_cast<std::size_t>(position - 1)])->sounding();
}

Led* KeyboardWidget::led(int position) const {
  if (position < 1 || position > keyCount()) return nullptr;
  return leds_[static_cast<std::size_t>(position - 1)];
}

QWidget* KeyboardWidget::key(int position) const {
  if (position < 1 || position > keyCount()) return nullptr;
  return keys_[static_cast<std::size_t>(position - 1)];
}

// Keys and LEDs are separate sibling widgets, so a hint on the key alone would not cover the area
// under its LED.
void KeyboardWidget::setHintForAll(const QString& hint) {
  auto& hints = HintManager::instance();
  for (auto* k : keys_) hints.setHint(k, hint);
  for (auto* l : leds_) hints.setHint(l, hint);
}

}  // namespace tonalix::ui
