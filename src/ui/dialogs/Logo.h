#pragma once
// The program's pictures drawn in code: the logo of the about box and the
// welcome window, and the about box's credits strip.

#include <QPixmap>
#include <QSize>

namespace tonalix::ui {

// "Tonalix" in golden serif letters over a small keyboard, on black.
QPixmap RenderLogo(QSize size);

// A strip of piano keys with the program's subject, on black.
QPixmap RenderCredits(QSize size);

}  // namespace tonalix::ui
