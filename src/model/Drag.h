#pragma once
// Where a window goes while its title bar is dragged.

namespace tonalix {

struct DragPoint {
  int Left;
  int Top;
};

// The window moves by the mouse's offset from where the button went down
// (storedX, storedY; all in the same coordinate frame as mouseX, mouseY).
// Tool windows sit on an 8-pixel grid (rounded down, also below zero).
// A window that would leave the main window's area (left < 4 or
// left > mainWidth - 8, top < 64 or top > mainHeight - 8) is put back at 4 / 64.
DragPoint DragTarget(int windowLeft, int windowTop, int mouseX, int mouseY, int storedX, int storedY,
                     bool toolWindow, int mainWidth, int mainHeight);

// Largest multiple of 8 at or below v.
int FloorToGrid8(int v);

}  // namespace tonalix
