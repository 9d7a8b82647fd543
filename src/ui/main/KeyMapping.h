#pragma once
// Key codes for the shortcut handler: the code of the upper-case letter, of
// the digit of the main keyboard row, or of an arrow key.

#include <Qt>

class QKeyEvent;

namespace tonalix::ui {

// 0 for keys that have no code here (keypad digits, function keys, ...).
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode = 0);
int VirtualKeyOf(const QKeyEvent& e);

}  // namespace tonalix::ui
