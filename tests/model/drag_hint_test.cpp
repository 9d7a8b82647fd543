/*
 * Checks where a dragged window lands and how a hint is split into a short and a long text.
 * DragTarget adds the mouse's offset from its stored point to the window's position, rounds tool
 * windows down to a grid of 8, and then applies the limits of a screen area. That area is the one
 * holding the new position, or else the one the window stands on. A coordinate beyond either limit
 * goes to the near margin, 4 from the left or 64 from the top, even when it left at the far side.
 */
#include <gtest/gtest.h>

#include "../common/CaseNames.h"

#include "model/Drag.h"
#include "model/Hint.h"

namespace tonalix {
namespace {

// Cases are filled by position, so the field order matters. The areas come last with a default,
// which lets most cases leave them out.
struct DragCase {
  const char* what;
  int left, top, x, y, storedX, storedY;
  bool tool;
  int expLeft, expTop;
  std::vector<ScreenRect> areas = {{0, 0, 640, 480}};
};

// A 640 x 480 screen unless a case says otherwise: left may go up to 632, top
// up to 472.
class DragTargetTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragTargetTest, MovesByMouseOffsetAndSnaps) {
  const DragCase& c = GetParam();
  const DragPoint p = DragTarget(c.left, c.top, c.x, c.y, c.storedX, c.storedY, c.tool, c.areas);
  EXPECT_EQ(p.Left, c.expLeft) << c.what;
  EXPECT_EQ(p.Top, c.expTop) << c.what;
}

// A 1280 x 1024 screen with a 27-pixel panel at the top; two screens side by
// side, the primary one on the left.
const std::vector<ScreenRect> Panel{{0, 27, 1280, 997}};
// Each rectangle is left, top, width, height: the second screen ends at 1024 + 1280 = 2304, and
// its left margin is 1028.
const std::vector<ScreenRect> TwoScreens{{0, 0, 1024, 768}, {1024, 0, 1280, 1024}};

// Rounding comes before the limits: 5 + (12 - 20) = -3 goes to -8 and then to 4, which is itself
// off the grid. Limits count from the area's own edges, so the panel's top margin is 27 + 64 = 91.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragTargetTest,
    ::testing::Values(
        DragCase{"dialog follows the mouse exactly", 100, 100, 33, 7, 20, 5, false, 113, 102},
        DragCase{"tool window 13 right goes to the grid below", 104, 104, 33, 5, 20, 5, true, 112, 104},
        DragCase{"tool window rounds a small move down to where it was", 104, 104, 25, 10, 20, 5, true, 104,
                 104},
        DragCase{"tool window off the grid lands on it", 101, 99, 20, 5, 20, 5, true, 96, 96},
        DragCase{"left below 4 snaps to 4, top kept", 10, 200, 0, 5, 20, 5, false, 4, 200},
        DragCase{"left exactly 4 stays", 24, 200, 0, 5, 20, 5, false, 4, 200},
        DragCase{"left beyond screen width - 8 snaps to 4", 600, 200, 53, 5, 20, 5, false, 4, 200},
        DragCase{"left exactly screen width - 8 stays", 600, 200, 52, 5, 20, 5, false, 632, 200},
        DragCase{"top above 64 snaps to 64, left kept", 200, 70, 20, 0, 20, 7, false, 200, 64},
        DragCase{"top exactly 64 stays", 200, 70, 20, 1, 20, 7, false, 200, 64},
        DragCase{"top beyond screen height - 8 snaps to 64", 200, 470, 20, 10, 20, 7, false, 200, 64},
        DragCase{"both out at once", 2, 2, 0, 0, 5, 5, false, 4, 64},
        // Floor, not truncation: -3 goes to -8, which is then snapped.
        DragCase{"tool window negative position floors then snaps", 5, 70, 12, 0, 20, 10, true, 4, 64},
        DragCase{"tool window on the grid at 8 stays", 8, 64, 20, 5, 20, 5, true, 8, 64},
        // The screen decides, not the main window: a list window at 960 on a
        // 1280-wide screen moves 16 to the right whatever the main window's size.
        DragCase{"far right on a wide screen moves on", 960, 200, 36, 5, 20, 5, true, 976, 200,
                 {{0, 0, 1280, 1024}}},
        DragCase{"wide screen: beyond its right edge - 8 snaps to 4", 1264, 200, 36, 5, 20, 5, true, 4, 200,
                 {{0, 0, 1280, 1024}}},
        DragCase{"a top panel moves the top limit down with it", 200, 100, 20, 0, 20, 20, false, 200, 91, Panel},
        DragCase{"exactly at the panel's limit stays", 200, 100, 20, 0, 20, 9, false, 200, 91, Panel},
        DragCase{"onto the second screen: its area holds it", 1000, 200, 60, 5, 20, 5, true, 1040, 200,
                 TwoScreens},
        DragCase{"the second screen reaches lower than the first", 1500, 900, 20, 110, 20, 5, false, 1500, 1005,
                 TwoScreens},
        DragCase{"beyond every screen: the one it stands on decides", 2290, 200, 40, 5, 20, 5, false, 1028, 200,
                 TwoScreens},
        DragCase{"no screen known: no limits", 2, 2, 0, 0, 5, 5, false, -3, -3, {}}),
    ::tonalix::test::NamedBy(&DragCase::what));

// Plain integer division truncates toward zero and would turn -1 into 0 and -9 into -8; the grid
// line below is needed in both cases.
TEST(FloorToGrid8, RoundsDownAlsoBelowZero) {
  const std::pair<int, int> cases[] = {{0, 0}, {7, 0}, {8, 8}, {117, 112}, {-1, -8}, {-8, -8}, {-9, -16}};
  for (auto [in, out] : cases) EXPECT_EQ(FloorToGrid8(in), out) << in;
}

// Without a bar both parts are the whole hint. A bar at the end is different: it leaves the long
// part empty. Later bars stay in the long part.
TEST(SplitHint, ShortBeforeFirstBarLongAfter) {
  struct Case {
    const char* hint;
    const char* shortPart;
    const char* longPart;
  } cases[] = {
      {"edit the database|Shortcut: E", "edit the database", "Shortcut: E"},
      {"|Tonalix", "", "Tonalix"},
      {"Visibility of the root window", "Visibility of the root window", "Visibility of the root window"},
      {"a|b|c", "a", "b|c"},
      {"tip only|", "tip only", ""},
      {"", "", ""},
      {"don\xB4t press this button ...|Shortcut: Alt + F4", "don\xB4t press this button ...",
       "Shortcut: Alt + F4"},
  };
  for (const auto& c : cases) {
    const HintParts p = SplitHint(c.hint);
    EXPECT_EQ(p.Short, c.shortPart) << c.hint;
    EXPECT_EQ(p.Long, c.longPart) << c.hint;
  }
}

}  // namespace
}  // namespace tonalix
