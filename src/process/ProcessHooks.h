#pragma once
// What the program sets for the whole process, once, first thing in main
// before any thread exists: environment variables (which no thread may read
// while they change) and libjack's message functions.

#include <functional>
#include <string>
#include <vector>

namespace tonalix::process {

// One environment variable to set, and its value.
struct EnvironmentSetting {
  std::string Name;
  std::string Value;
  bool operator==(const EnvironmentSetting&) const = default;
};

// Reads a variable of the environment: nullptr when it is not there.
using EnvironmentReader = std::function<const char*(const char* name)>;

// The variables the program needs set, given the environment it starts in:
// - QT_QPA_PLATFORM "xcb;wayland" on a Wayland desktop with XWayland
//   (WAYLAND_DISPLAY and DISPLAY both non-empty): the windows place
//   themselves, which Wayland does not allow; Wayland stays the fallback.
// - QT_XCB_GL_INTEGRATION "none": every window is drawn by the raster
//   engine, so the X11 platform's OpenGL integration, and the GL libraries
//   it would load at start, are not needed.
// - JACK_NO_START_SERVER "1": without a running JACK server libjack would
//   start one and wait for it for seconds.
// The two Qt variables are left alone when the environment has them at all
// (the user's choice, even an empty one); JACK's is always set.
std::vector<EnvironmentSetting> StartEnvironment(const EnvironmentReader& read);

// Sets StartEnvironment's variables and the JACK message functions. Call
// first thing in main, before any thread exists and before the application
// object; later calls do nothing.
void InstallProcessHooks();

}  // namespace tonalix::process
