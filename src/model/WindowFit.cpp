/*
 * Adjusts stored window rectangles to screens by plain arithmetic, keeping no state and calling no
 * window system. The public functions take rectangles by const reference and return a result, so
 * the caller decides whether to apply it. Fitting works one axis at a time: FitFrameToArea passes
 * each axis to FitAxis, FitFirstLayout to SqueezedStart. Far edges are summed in 64 bits, because
 * a start plus a length may not fit an int.
 */
#include "model/WindowFit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tonalix {
namespace {

// Wide arithmetic: stored values come from a data file and may be anything.
std::int64_t Overlap(std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
  // Intervals that are apart would give a negative length, so they count as 0, as do ones that
  // merely touch.
  return std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}

// One axis of FitFrameToArea: the frame's start and the client's length.
void FitAxis(int& start, int& length, int before, int after, int areaStart, int areaLength) {
  const std::int64_t frame = static_cast<std::int64_t>(length) + before + after;
  if (frame <= areaLength) return;
  // Client 1000 with margins 5 and 5 on an area of 800 becomes 790. Margins that fill the area
  // leave 1.
  length = static_cast<int>(std::max<std::int64_t>(1, static_cast<std::int64_t>(areaLength) - before - after));
  const std::int64_t last = static_cast<std::int64_t>(areaStart) + areaLength - (length + before + after);
  // The shrunk frame fills the area, so `last` equals areaStart and the frame goes there. When the
  // length stopped at 1, `last` lies before areaStart and the outer max still gives areaStart.
  start = static_cast<int>(std::max<std::int64_t>(areaStart, std::min<std::int64_t>(start, last)));
}

// One axis of FitFirstLayout: `extent` is where the layout ends.
int SqueezedStart(int start, int length, std::int64_t extent, int areaStart, int areaLength) {
  std::int64_t at = start;
  if (extent > areaLength) {
    const std::int64_t room = static_cast<std::int64_t>(areaLength) - length;
    const std::int64_t span = extent - length;
    // Scales the possible starts 0 .. span onto 0 .. room. With extent 1000, area 800 and length
    // 200, start 400 becomes 300, and 800 becomes 600, ending exactly at 800. The test on span
    // also prevents a division by zero; the clamp holds hidden windows that lie beyond the extent.
    at = room <= 0 || span <= 0 ? 0 : std::clamp<std::int64_t>(at, 0, span) * room / span;
  }
  return static_cast<int>(std::clamp<std::int64_t>(at + areaStart, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

bool TitleBarReachable(const ScreenRect& window, const std::vector<ScreenRect>& screens) {
  const std::int64_t x0 = window.X;
  const std::int64_t x1 = x0 + std::max(window.Width, 0);
  const std::int64_t y0 = window.Y;
  const std::int64_t y1 = y0 + std::min(TitleBarReach, std::max(window.Height, 0));
  // A window narrower than TitleBarGrab must show its full width: one 30 wide needs 30 pixels.
  const std::int64_t grab = std::min<std::int64_t>(TitleBarGrab, x1 - x0);
  // One screen alone must satisfy the test; parts on two neighbouring screens are not added up.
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
  // The last X at which the window still ends on the screen: 1120 for width 800 on 0 .. 1920. For
  // a window wider than the screen it falls before s.X, and the max below then chooses s.X.
  const std::int64_t maxX = static_cast<std::int64_t>(s.X) + s.Width - std::max(window.Width, 0);
  const std::int64_t maxY = static_cast<std::int64_t>(s.Y) + s.Height - std::max(window.Height, 0);
  out.X = static_cast<int>(std::max<std::int64_t>(s.X, std::min<std::int64_t>(window.X, maxX)));
  out.Y = static_cast<int>(std::max<std::int64_t>(s.Y, std::min<std::int64_t>(window.Y, maxY)));
  return out;
}

ScreenRect LimitToScreen(const ScreenRect& window, const ScreenRect& screen) {
  ScreenRect out = window;
  // The inner max keeps the upper bound from falling below 1, which std::clamp requires. X and Y
  // stay untouched.
  out.Width = std::clamp(window.Width, 1, std::max(screen.Width, 1));
  out.Height = std::clamp(window.Height, 1, std::max(screen.Height, 1));
  return out;
}

ScreenRect FitFrameToArea(const ScreenRect& window, const FrameMargins& margins, const ScreenRect& area) {
  ScreenRect out = window;
  FitAxis(out.X, out.Width, margins.Left, margins.Right, area.X, area.Width);
  FitAxis(out.Y, out.Height, margins.Top, margins.Bottom, area.Y, area.Height);
  return out;
}

std::vector<ScreenRect> FitFirstLayout(const std::vector<ScreenRect>& layout, const ScreenRect& area, int originX,
                                       int originY, const std::vector<bool>& shown) {
  std::int64_t right = 0;
  std::int64_t bottom = 0;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    // An index past the end of `shown` counts as shown, so a short list works too.
    if (i < shown.size() && !shown[i]) continue;
    const ScreenRect& w = layout[i];
    right = std::max(right, static_cast<std::int64_t>(w.X) + std::max(w.Width, 0));
    bottom = std::max(bottom, static_cast<std::int64_t>(w.Y) + std::max(w.Height, 0));
  }
  // The origin on the area, and back towards its top left as far as the
  // layout needs room.
  const std::int64_t areaRight = static_cast<std::int64_t>(area.X) + std::max(area.Width, 1);
  const std::int64_t areaBottom = static_cast<std::int64_t>(area.Y) + std::max(area.Height, 1);
  // On an area 0 .. 1920 with a layout reaching 1024, an origin of 1200 moves back to 896. A
  // layout wider than the area leaves area.X as the only choice, and SqueezedStart does the rest.
  const std::int64_t ox = std::clamp<std::int64_t>(originX, area.X, std::max<std::int64_t>(area.X, areaRight - right));
  const std::int64_t oy =
      std::clamp<std::int64_t>(originY, area.Y, std::max<std::int64_t>(area.Y, areaBottom - bottom));
  const ScreenRect room{static_cast<int>(ox), static_cast<int>(oy), static_cast<int>(areaRight - ox),
                        static_cast<int>(areaBottom - oy)};
  std::vector<ScreenRect> out = layout;
  for (ScreenRect& w : out) {
    w.X = SqueezedStart(w.X, std::max(w.Width, 0), right, room.X, room.Width);
    w.Y = SqueezedStart(w.Y, std::max(w.Height, 0), bottom, room.Y, room.Height);
  }
  return out;
}

}  // namespace tonalix
