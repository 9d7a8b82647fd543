#pragma once
// Where windows are and may be: a window's real place as the X server has
// it, and the screens' available areas.

#include <QPoint>
#include <vector>

#include "model/WindowFit.h"

class QWidget;

namespace tonalix::ui {

// Where a shown top-level window stands on the screen (its frame's top left,
// as move() takes it), asked from the X server rather than taken from the
// toolkit's cached geometry: the cache can miss the window manager's placing
// (a configure event read while the window sits in a frame the window
// manager has not placed yet resolves to 0,0, and nothing corrects it). One
// round trip; a hidden window, or a platform other than X11, gives the
// cached x() and y().
QPoint ScreenPosition(const QWidget& window);

// Keeps the toolkit's idea of where top-level window `window` stands true
// to the X server. Screen readers and magnifiers take the place of the window
// and of every control in it from that idea; under a window manager it can
// stay at 0,0 while the window stands elsewhere (see ScreenPosition), and a
// drag by the title bar would then start from the wrong place. After each
// exposure and in the first second after each show, a place the toolkit has
// wrong while the server gives the same one twice running is set again,
// which makes the window manager confirm it. Nothing moves on the screen.
// Call once per window.
void KeepPlaceTrue(QWidget& window);

// The available areas of the screens (without panels and docks), the
// primary screen first.
std::vector<ScreenRect> AvailableScreens();

// Whether a window asked to be maximized will fill the screen: on X11 only
// when a window manager that maximizes windows runs (it announces that in the
// root window's _NET_SUPPORTED); a bare X server leaves the window as it is.
// True on other platforms.
bool MaximizeTakesEffect();

}  // namespace tonalix::ui
