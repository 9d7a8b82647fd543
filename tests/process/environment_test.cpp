// The environment the program sets at start, from the environment it is
// started in.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "../common/CaseNames.h"
#include "process/ProcessHooks.h"

namespace tonalix::process {
namespace {

// Checks which environment variables the program sets at start, first as a pure rule and then on
// the real process. The table rows feed StartEnvironment a made-up environment through a lookup
// function, so these cases neither read nor change the process's own variables. The last test
// calls InstallProcessHooks, which does change them, and reads the result back with getenv.
struct EnvironmentCase {
  const char* what;
  std::map<std::string, std::string> given;
  // Compared as a vector, so the order counts too: platform, GL integration, JACK.
  std::vector<EnvironmentSetting> set;
};

class StartEnvironmentTest : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(StartEnvironmentTest, SetsWhatTheProgramNeedsAndLeavesTheUsersChoice) {
  const EnvironmentCase& c = GetParam();
  // Answers as getenv does: null for an absent name, "" for one set empty. The rows rely on that
  // difference.
  const auto read = [&c](const char* name) -> const char* {
    const auto it = c.given.find(name);
    return it == c.given.end() ? nullptr : it->second.c_str();
  };
  EXPECT_EQ(StartEnvironment(read), c.set);
}

// Expected only where both displays are non-empty and QT_QPA_PLATFORM is absent. Qt tries the
// listed platforms from left to right.
const EnvironmentSetting X11First{"QT_QPA_PLATFORM", "xcb;wayland"};
const EnvironmentSetting NoGl{"QT_XCB_GL_INTEGRATION", "none"};
const EnvironmentSetting NoJackServer{"JACK_NO_START_SERVER", "1"};

// An empty display variable counts as no display, but an empty QT_ variable counts as the user's
// choice and is left alone. The JACK setting is expected in every row, even over a given "0".
INSTANTIATE_TEST_SUITE_P(
    Desktops, StartEnvironmentTest,
    ::testing::Values(
        EnvironmentCase{"Wayland with XWayland", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}},
                        {X11First, NoGl, NoJackServer}},
        EnvironmentCase{"Wayland without XWayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, {NoGl, NoJackServer}},
        EnvironmentCase{"Wayland with an empty DISPLAY", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ""}},
                        {NoGl, NoJackServer}},
        EnvironmentCase{"X11", {{"DISPLAY", ":0"}}, {NoGl, NoJackServer}},
        EnvironmentCase{"X11 with an empty WAYLAND_DISPLAY", {{"WAYLAND_DISPLAY", ""}, {"DISPLAY", ":0"}},
                        {NoGl, NoJackServer}},
        EnvironmentCase{"no display at all", {}, {NoGl, NoJackServer}},
        EnvironmentCase{"platform chosen by the user",
                        {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}},
                        {NoGl, NoJackServer}},
        EnvironmentCase{"platform set empty",
                        {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", ""}},
                        {NoGl, NoJackServer}},
        EnvironmentCase{"GL integration chosen by the user", {{"DISPLAY", ":0"}, {"QT_XCB_GL_INTEGRATION", "glx"}},
                        {NoJackServer}},
        EnvironmentCase{"GL integration set empty", {{"QT_XCB_GL_INTEGRATION", ""}}, {NoJackServer}},
        EnvironmentCase{"JACK server start already forbidden", {{"JACK_NO_START_SERVER", "0"}}, {NoGl, NoJackServer}}),
    test::NamedBy(&EnvironmentCase::what));

// The rules applied to this process's own environment.
TEST(InstallProcessHooks, SetsTheEnvironmentOnce) {
  ::unsetenv("JACK_NO_START_SERVER");
  ::setenv("QT_XCB_GL_INTEGRATION", "egl", 1);
  // Has to be the first call in this process, since a later one sets nothing.
  InstallProcessHooks();
  ASSERT_NE(std::getenv("JACK_NO_START_SERVER"), nullptr);
  EXPECT_STREQ(std::getenv("JACK_NO_START_SERVER"), "1");
  EXPECT_STREQ(std::getenv("QT_XCB_GL_INTEGRATION"), "egl");
  // A second call changes nothing.
  ::unsetenv("JACK_NO_START_SERVER");
  // With the variable removed just before, a repeated setting would show up as "1" again.
  InstallProcessHooks();
  EXPECT_EQ(std::getenv("JACK_NO_START_SERVER"), nullptr);
}

}  // namespace
}  // namespace tonalix::process
