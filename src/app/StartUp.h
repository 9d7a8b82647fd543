#pragma once
// The program's start: splash, single-instance guard, the
// main window and the tool windows in their fixed order, the message loop.

namespace tonalix::app {

// Runs the whole program; returns the exit code.
int RunTonalix(int argc, char** argv);

}  // namespace tonalix::app
