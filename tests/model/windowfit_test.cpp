// Windows within reach: the title bar rule and the move onto the screen, the
// main window's size limited to the screen.

#include <gtest/gtest.h>

#include "model/WindowFit.h"

namespace tonalix {
namespace {

const ScreenRect Screen{0, 0, 1024, 768};
const std::vector<ScreenRect> OneScreen{Screen};
// Two monitors side by side; the left one is the primary one.
const std::vector<ScreenRect> TwoScreens{{0, 0, 1024, 768}, {1024, 0, 1280, 1024}};

struct FitCase {
  const char* name;
  ScreenRect stored;
  std::vector<ScreenRect> screens;
  ScreenRect placed;
};

class KeepReachableTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(KeepReachableTest, MovesOnlyWhatCannotBeGrabbed) {
  const FitCase& c = GetParam();
  EXPECT_EQ(KeepReachable(c.stored, c.screens), c.placed);
  EXPECT_TRUE(TitleBarReachable(c.placed, c.screens));
}

INSTANTIATE_TEST_SUITE_P(
    Places, KeepReachableTest,
    ::testing::Values(
        FitCase{"inside_stays", {100, 100, 246, 180}, OneScreen, {100, 100, 246, 180}},
        // partly off the screen but the bar can still be grabbed: kept as stored
        FitCase{"bottom_half_off_stays", {100, 700, 246, 180}, OneScreen, {100, 700, 246, 180}},
        FitCase{"left_part_off_stays", {-200, 100, 246, 180}, OneScreen, {-200, 100, 246, 180}},
        FitCase{"at_the_corner_stays", {0, 0, 246, 180}, OneScreen, {0, 0, 246, 180}},
        // too little of the bar left to grab, or its top above the screen
        FitCase{"only_30_px_left_moves", {-216, 100, 246, 180}, OneScreen, {0, 100, 246, 180}},
        FitCase{"above_the_top_moves", {100, -5, 246, 180}, OneScreen, {100, 0, 246, 180}},
        FitCase{"bar_below_the_bottom_moves", {100, 760, 246, 180}, OneScreen, {100, 588, 246, 180}},
        FitCase{"far_right_moves", {5000, 100, 532, 118}, OneScreen, {492, 100, 532, 118}},
        FitCase{"hand_edited_negative_moves", {-32768, -32768, 532, 50}, OneScreen, {0, 0, 532, 50}},
        // on the second monitor: reachable there; after it is unplugged: moved
        FitCase{"on_the_second_monitor_stays", {1500, 900, 276, 180}, TwoScreens, {1500, 900, 276, 180}},
        FitCase{"monitor_unplugged_moves", {1500, 900, 276, 180}, OneScreen, {748, 588, 276, 180}},
        // a window larger than the screen goes to its top-left corner
        FitCase{"larger_than_the_screen", {3000, 3000, 2000, 1000}, OneScreen, {0, 0, 2000, 1000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeepReachableTest, NoScreenKnownLeavesThePlace) {
  const ScreenRect w{-9999, -9999, 100, 100};
  EXPECT_EQ(KeepReachable(w, {}), w);
}

struct SizeCase {
  const char* name;
  ScreenRect stored;
  ScreenRect limited;
};

class LimitToScreenTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(LimitToScreenTest, KeepsWhatFits) { EXPECT_EQ(LimitToScreen(GetParam().stored, Screen), GetParam().limited); }

INSTANTIATE_TEST_SUITE_P(
    Sizes, LimitToScreenTest,
    ::testing::Values(SizeCase{"fits_exactly_as_stored", {10, 10, 640, 480}, {10, 10, 640, 480}},
                      SizeCase{"screen_size_fits", {0, 0, 1024, 768}, {0, 0, 1024, 768}},
                      SizeCase{"too_wide", {0, 0, 1025, 480}, {0, 0, 1024, 480}},
                      SizeCase{"largest_int", {0, 0, 2147483647, 2147483647}, {0, 0, 1024, 768}},
                      SizeCase{"zero_or_negative", {0, 0, 0, -5}, {0, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tonalix
