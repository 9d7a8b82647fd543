#pragma once
// Where a window goes while its title bar is dragged.

#include <vector>

#include "model/WindowFit.h"

namespace tonalix {

struct DragPoint {
  int Left;
  int Top;
};

// The window moves by the mouse's offset from where the button went down
// (storedX, storedY; all in the same coordinate frame as mouseX, mouseY).
// Tool windows sit on an 8-pixel grid (rounded down, also below zero).
// The limits are those of a screen's available area `a` (the screens' areas,
// the primary one first): the screen the new place lies on, else the one the
// window stands on now, else the primary one. A window that would leave it
// (left < a.X + 4 or left > a.X + a.Width - 8, top < a.Y + 64 or
// top > a.Y + a.Height - 8) is put back at a.X + 4 / a.Y + 64, so it never
// covers the main window's tool bar. No screens known: no limits.
DragPoint DragTarget(int windowLeft, int windowTop, int mouseX, int mouseY, int storedX, int storedY,
                     bool toolWindow, const std::vector<ScreenRect>& areas);

// Largest multiple of 8 at or below v.
int FloorToGrid8(int v);

}  // namespace tonalix
