/*
 * Tests whether enough of a window's title bar lies on a single screen and, if not, shifts the
 * window towards the first screen in the list. KeepReachable changes only the position and
 * LimitToScreen only the size, so neither alone makes an oversized window fit.
 */
#include "model/WindowFit.h"

#include <algorithm>
#include <cstdint>

namespace tonalix {
namespace {

// Wide arithmetic: stored values come from a data file and may be anything.
std::int64_t Overlap(std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
  return std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}

}  // namespace

bool TitleBarReachable(const ScreenRect& window, const std::vector<ScreenRect>& screens) {
  const std::int64_t x0 = window.X;
  const std::int64_t x1 = x0 + std::max(window.Width, 0);
  const std::int64_t y0 = window.Y;
  const std::int64_t y1 = y0 + std::min(TitleBarReach, std::max(window.Height, 0));
  // A window narrower than TitleBarGrab must show its full width. The floor of 1 in the test below
  // keeps a window of zero width from counting as reachable.
  const std::int64_t grab = std::min<std::int64_t>(TitleBarGrab, x1 - x0);
  for (const ScreenRect& s : screens) {
    const std::int64_t sx1 = static_cast<std::int64_t>(s.X) + s.Width;
    const std::int64_t sy1 = static_cast<std::int64_t>(s.Y) + s.Height;
    // The whole height of the bar on the screen, and enough of its width.
    if (y0 >= s.Y && y1 <= sy1 && Overlap(x0, x1, s.X, sx1) >= std::max<std::int64_t>(grab, 1)) return true;
  }
  return false;
}

ScreenRect KeepReachable(const ScreenRect& window, const std::vector<ScreenRect>& screens) {
  if (screens.empty() || TitleBarReachable(window, screens)) return window;
  const ScreenRect& s = screens.front();
  ScreenRect out = window;
  const std::int64_t maxX = static_cast<std::int64_t>(s.X) + s.Width - std::max(window.Width, 0);
  const std::int64_t maxY = static_cast<std::int64_t>(s.Y) + s.Height - std::max(window.Height, 0);
  // The lower limit is applied last, so an oversized window aligns with the screen's left edge:
  // screen X 0, width 800 and window width 1000 give maxX -200, then X 0.
  out.X = static_cast<int>(std::max<std::int64_t>(s.X, std::min<std::int64_t>(window.X, maxX)));
  out.Y = static_cast<int>(std::max<std::int64_t>(s.Y, std::min<std::int64_t>(window.Y, maxY)));
  return out;
}

ScreenRect LimitToScreen(const ScreenRect& window, const ScreenRect& screen) {
  ScreenRect out = window;
  // std::clamp needs its low bound not above its high one, hence the inner max for a screen of
  // zero size.
  out.Width = std::clamp(window.Width, 1, std::max(screen.Width, 1));
  out.Height = std::clamp(window.Height, 1, std::max(screen.Height, 1));
  return out;
}

}  // namespace tonalix
