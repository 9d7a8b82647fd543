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

// What the window manager's frame adds on each side of a window.
struct FrameMargins {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// The main window once its frame is known: `window` is placed as the data
// file keeps it (X, Y the frame's top left; Width, Height the client's size).
// On an axis where the frame (client and `margins`) is larger than `area`,
// the client is made small enough for the frame to fit (at least 1) and the
// frame is moved onto the area; an axis that fits is kept as it is.
ScreenRect FitFrameToArea(const ScreenRect& window, const FrameMargins& margins, const ScreenRect& area);

// The tool windows' first layout (the shipped data file's places, drawn for
// a maximized main window on an available area of at least 1024 x 768 whose
// top left is 0,0) fitted to `area`, the primary screen's available area.
// The layout's 0,0 goes to `originX`, `originY`: the area's top left when the
// main window is maximized, else the main window's top left, so the tool
// windows keep clear of its tool bar wherever it is; an origin that would
// leave the layout too little room (or lies off the area) is moved back
// towards the area's top left as far as needed. The same places on a larger
// area; on an axis where the area itself is smaller than the layout, the
// places are squeezed so that every window that is not larger than the area
// lies wholly on it (a larger one goes to its start). Sizes are kept.
// `shown` tells which windows show at the start (all when it is empty): only
// they decide how much room the layout needs; the others move with them.
std::vector<ScreenRect> FitFirstLayout(const std::vector<ScreenRect>& layout, const ScreenRect& area, int originX,
                                       int originY, const std::vector<bool>& shown = {});

}  // namespace tonalix
