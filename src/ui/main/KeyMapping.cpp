#include "ui/main/KeyMapping.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "model/Shortcuts.h"

namespace tonalix::ui {

int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode) {
  // The arrows of the keypad (Num Lock off) are arrows like the others.
  if (qtKey == Qt::Key_Up) return VkUp;
  if (qtKey == Qt::Key_Down) return VkDown;
  if (qtKey >= Qt::Key_F6 && qtKey <= Qt::Key_F8) return VkF6 + (qtKey - Qt::Key_F6);
  if (modifiers & Qt::KeypadModifier) return 0;  // keypad digits are not the main row
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  // Shift with a digit of the main row gives a punctuation key on most
  // layouts; the key code stays the digit's. X11 key codes 10..19 are the
  // main row's 1..9, 0 on every PC keyboard.
  if (nativeScanCode >= 10 && nativeScanCode <= 19) return nativeScanCode == 19 ? '0' : '1' + static_cast<int>(nativeScanCode - 10);
  return 0;
}

int VirtualKeyOf(const QKeyEvent& e) {
  // Scan codes are X11 key codes only on the xcb platform.
  const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
  return VirtualKeyFromQt(e.key(), e.modifiers(), x11 ? e.nativeScanCode() : 0);
}

}  // namespace tonalix::ui
