#pragma once
// Windows within reach: a stored place that would put a window's title bar
// where the mouse cannot grab it (a monitor unplugged, a smaller screen, a
// hand-edited data file) is moved onto the screen, and a stored size larger
// than the screen is limited to it. A place and size that fit are kept
// exactly as stored.

#include <vector>

namespace tonalix {

struct ScreenRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const ScreenRect&) const = default;
};

// How much of a title bar must lie on a screen for it to be grabbed: its top
// `TitleBarReach` pixels over at least `TitleBarGrab` pixels of its width.
inline constexpr int TitleBarReach = 13;
inline constexpr int TitleBarGrab = 40;

// True when the title bar of `window` (its top edge) can be grabbed on one of
// `screens` (their available areas).
bool TitleBarReachable(const ScreenRect& window, const std::vector<ScreenRect>& screens);

// `window` unchanged when its title bar is reachable; otherwise moved (not
// resized) onto `screens.front()` (the primary screen's available area):
// as little as needed to lie wholly on it, to its top-left corner when it is
// larger. No screens: unchanged.
ScreenRect KeepReachable(const ScreenRect& window, const std::vector<ScreenRect>& screens);

// The main window's stored size limited to `screen` (each side at most the
// screen's, at least 1); a size that fits is returned as it is.
ScreenRect LimitToScreen(const ScreenRect& window, const ScreenRect& screen);

}  // namespace tonalix
