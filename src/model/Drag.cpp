/*
 * Computes a dragged window's position: mouse offset first, then grid, then limits.
 */
#include "model/Drag.h"

namespace tonalix {

int FloorToGrid8(int v) {
  // Floor division: -1 goes to -8, not 0.
  const int q = v >= 0 ? v / 8 : -((-v + 7) / 8);
  return q * 8;
}

DragPoint DragTarget(int windowLeft, int windowTop, int mouseX, int mouseY, int storedX, int storedY,
                     bool toolWindow, int mainWidth, int mainHeight) {
  int left = windowLeft + (mouseX - storedX);
  int top = windowTop + (mouseY - storedY);
  if (toolWindow) {
    left = FloorToGrid8(left);
    top = FloorToGrid8(top);
  }
  // Checked after the grid step, so a tool window put back here sits off the grid: left 7 becomes
  // 0, then 4.
  if (left < 4 || left > mainWidth - 8) left = 4;
  if (top < 64 || top > mainHeight - 8) top = 64;
  return {left, top};
}

}  // namespace tonalix
