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

// openbox's frame: a 1-pixel border, a 19-pixel title above, a 5-pixel
// handle below.
const FrameMargins Openbox{1, 20, 1, 5};

struct FrameCase {
  const char* name;
  ScreenRect stored;  // frame's top left, client's size
  FrameMargins margins;
  ScreenRect area;
  ScreenRect fitted;
};

class FitFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FitFrameTest, TheWholeFrameFitsOrIsKept) {
  const FrameCase& c = GetParam();
  EXPECT_EQ(FitFrameToArea(c.stored, c.margins, c.area), c.fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FitFrameTest,
    ::testing::Values(
        // The screen-sized client of a huge stored size: its frame would
        // put the status line below the screen.
        FrameCase{"screen_sized_client_shrinks_by_its_frame", {1, 20, 1280, 1024}, Openbox, {0, 0, 1280, 1024},
                  {0, 0, 1278, 999}},
        FrameCase{"frame_that_fits_stays", {10, 10, 900, 700}, Openbox, {0, 0, 1280, 1024}, {10, 10, 900, 700}},
        FrameCase{"exactly_fitting_frame_stays", {0, 0, 1278, 999}, Openbox, {0, 0, 1280, 1024}, {0, 0, 1278, 999}},
        // only the axis that does not fit changes; a place off the screen on
        // the other axis is the reachability rule's business
        FrameCase{"only_too_high", {300, 50, 640, 1010}, Openbox, {0, 0, 1280, 1024}, {300, 0, 640, 999}},
        FrameCase{"only_too_wide", {-40, 100, 1300, 480}, Openbox, {0, 0, 1280, 1024}, {0, 100, 1278, 480}},
        FrameCase{"a_panel_at_the_top", {0, 0, 1280, 1024}, Openbox, {0, 27, 1280, 997}, {0, 27, 1278, 972}},
        FrameCase{"on_the_second_screen", {1100, 5, 1280, 1024}, Openbox, {1024, 0, 1280, 1024},
                  {1024, 0, 1278, 999}},
        FrameCase{"no_frame_fits_as_limited", {0, 0, 1280, 1024}, {}, {0, 0, 1280, 1024}, {0, 0, 1280, 1024}},
        FrameCase{"margins_larger_than_the_screen_leave_1", {5, 5, 100, 100}, {0, 0, 50, 2000}, {0, 0, 40, 1000},
                  {0, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The shipped first layout: keyboard and auto-find, then root, list and
// memory side by side.
const std::vector<ScreenRect> Layout{
    {8, 264, 246, 180}, {8, 72, 532, 118}, {264, 264, 276, 180}, {552, 264, 140, 180}, {8, 200, 532, 50}};

std::vector<ScreenRect> Moved(std::vector<ScreenRect> rects, int dx, int dy) {
  for (ScreenRect& r : rects) {
    r.X += dx;
    r.Y += dy;
  }
  return rects;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

// A maximized main window: the layout starts at the area's top left.
std::vector<ScreenRect> FitMaximized(const std::vector<ScreenRect>& layout, const ScreenRect& area) {
  return FitFirstLayout(layout, area, area.X, area.Y);
}

TEST(FitFirstLayout, KeepsItsPlacesWhereItFitsAndMovesWithTheArea) {
  EXPECT_EQ(FitMaximized(Layout, {0, 0, 1024, 768}), Layout);
  EXPECT_EQ(FitMaximized(Layout, {0, 0, 1280, 1024}), Layout);   // the same places, not spread out
  EXPECT_EQ(FitMaximized(Layout, {0, 27, 1024, 741}), Moved(Layout, 0, 27));  // a panel at the top
  EXPECT_EQ(FitMaximized(Layout, {48, 0, 976, 768}), Moved(Layout, 48, 0));   // ... at the left
  EXPECT_EQ(FitMaximized(Layout, {1280, 0, 1024, 768}), Moved(Layout, 1280, 0));  // primary on the right
  EXPECT_TRUE(FitMaximized({}, {0, 0, 1024, 768}).empty());
  // Nothing overlaps in the layout itself.
  for (std::size_t i = 0; i < Layout.size(); ++i)
    for (std::size_t j = i + 1; j < Layout.size(); ++j) EXPECT_FALSE(Overlap(Layout[i], Layout[j])) << i << " " << j;
}

TEST(FitFirstLayout, ASmallerAreaSqueezesThePlacesOntoIt) {
  const ScreenRect area{0, 0, 640, 400};
  const std::vector<ScreenRect> fitted = FitMaximized(Layout, area);
  ASSERT_EQ(fitted.size(), Layout.size());
  for (std::size_t i = 0; i < fitted.size(); ++i) {
    EXPECT_EQ(fitted[i].Width, Layout[i].Width);
    EXPECT_GE(fitted[i].X, 0) << i;
    EXPECT_GE(fitted[i].Y, 0) << i;
    EXPECT_LE(fitted[i].X + fitted[i].Width, 640) << i;
    EXPECT_LE(fitted[i].Y + fitted[i].Height, 400) << i;
  }
  // The window that ends the layout ends the area; the order stays.
  EXPECT_EQ(fitted[3].X + fitted[3].Width, 640);
  EXPECT_EQ(fitted[0].Y + fitted[0].Height, 400);
  EXPECT_LT(fitted[0].X, fitted[2].X);
  EXPECT_LT(fitted[2].X, fitted[3].X);
  EXPECT_LT(fitted[1].Y, fitted[4].Y);
  EXPECT_LT(fitted[4].Y, fitted[0].Y);
  // A window larger than the area goes to its edge.
  EXPECT_EQ(FitMaximized({{100, 100, 800, 50}, {0, 0, 10, 10}}, {0, 0, 640, 480}),
            (std::vector<ScreenRect>{{0, 100, 800, 50}, {0, 0, 10, 10}}));
}

// A main window that is not maximized (no window manager to do it): the
// layout starts at its top left, clear of its tool bar, and keeps to the
// screen from there.
TEST(FitFirstLayout, FollowsAMainWindowThatIsNotMaximized) {
  const ScreenRect area{0, 0, 1024, 768};
  EXPECT_EQ(FitFirstLayout(Layout, area, 116, 55), Moved(Layout, 116, 55));
  // Too little room to the right and below: moved back just far enough
  // (the layout is 692 x 444).
  EXPECT_EQ(FitFirstLayout(Layout, area, 600, 500), Moved(Layout, 1024 - 692, 768 - 444));
  // A window hidden at the start (the notation window, under the row) does
  // not decide the room: on 800 x 600 the shown ones keep their places.
  std::vector<ScreenRect> withHidden = Layout;
  withHidden.push_back({8, 456, 360, 222});
  std::vector<bool> shown(Layout.size(), true);
  shown.push_back(false);
  const std::vector<ScreenRect> small = FitFirstLayout(withHidden, {0, 0, 800, 600}, 0, 0, shown);
  EXPECT_EQ(std::vector<ScreenRect>(small.begin(), small.end() - 1), Layout);
  EXPECT_EQ(small.back(), (ScreenRect{8, 456, 360, 222}));
  // Counted, it would squeeze them all.
  EXPECT_NE(FitFirstLayout(withHidden, {0, 0, 800, 600}, 0, 0)[0], Layout[0]);
  // An origin off the screen is brought onto it first.
  EXPECT_EQ(FitFirstLayout(Layout, area, -300, -40), Layout);
  EXPECT_EQ(FitFirstLayout(Layout, {0, 27, 1024, 741}, 0, 0), Moved(Layout, 0, 27));
}

}  // namespace
}  // namespace tonalix
