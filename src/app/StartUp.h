#pragma once
// The program's start: platform choice, splash, single-instance guard, the
// main window and the tool windows in their fixed order, the message loop.

namespace tonalix::app {

// The windows place themselves, which Wayland does not allow: on a Wayland
// desktop with XWayland the X11 platform is preferred (Wayland stays the
// fallback). Call before the application object exists.
void PreferX11OnWayland();

// Runs the whole program; returns the exit code.
int RunTonalix(int argc, char** argv);

}  // namespace tonalix::app
