/*
 * Turns a mouse drag into a new window position, working on plain numbers only. The offset is
 * applied first, then the grid for tool windows, and the screen limits come last, so a position
 * that was put back need not lie on the grid.
 */
#include "model/Drag.h"

#include <cstdint>

namespace tonalix {
namespace {

bool Contains(const ScreenRect& a, int x, int y) {
  // The far edges are summed in 64 bits because X + Width could overflow an int; they lie just
  // outside the area.
  const std::int64_t x1 = static_cast<std::int64_t>(a.X) + a.Width;
  const std::int64_t y1 = static_cast<std::int64_t>(a.Y) + a.Height;
  return x >= a.X && x < x1 && y >= a.Y && y < y1;
}

const ScreenRect& AreaFor(const std::vector<ScreenRect>& areas, int left, int top, int nowLeft, int nowTop) {
  for (const ScreenRect& a : areas)
    if (Contains(a, left, top)) return a;
  for (const ScreenRect& a : areas)
    if (Contains(a, nowLeft, nowTop)) return a;
  // Needs a non-empty list, which DragTarget ensures by returning early.
  return areas.front();
}

}  // namespace

int FloorToGrid8(int v) {
  // Floor division: -1 goes to -8, not 0.
  const int q = v >= 0 ? v / 8 : -((-v + 7) / 8);
  return q * 8;
}

DragPoint DragTarget(int windowLeft, int windowTop, int mouseX, int mouseY, int storedX, int storedY,
                     bool toolWindow, const std::vector<ScreenRect>& areas) {
  int left = windowLeft + (mouseX - storedX);
  int top = windowTop + (mouseY - storedY);
  if (toolWindow) {
    left = FloorToGrid8(left);
    top = FloorToGrid8(top);
  }
  if (areas.empty()) return {left, top};
  const ScreenRect& a = AreaFor(areas, left, top, windowLeft, windowTop);
  const std::int64_t right = static_cast<std::int64_t>(a.X) + a.Width - 8;
  const std::int64_t bottom = static_cast<std::int64_t>(a.Y) + a.Height - 8;
  // Each axis is tested alone: with X 0 and Width 1920, left 1913 becomes 4 while top may stay.
  if (left < static_cast<std::int64_t>(a.X) + 4 || left > right) left = a.X + 4;
  if (top < static_cast<std::int64_t>(a.Y) + 64 || top > bottom) top = a.Y + 64;
  return {left, top};
}

}  // namespace tonalix
