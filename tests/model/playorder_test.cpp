// The play-order grid's click rule, its LEDs and the preset pictures.

#include <gtest/gtest.h>

#include "../common/CaseNames.h"

#include <string>
#include <vector>

#include "model/PlayOrder.h"

namespace tonalix {
namespace {

// An order is a text with one slot digit per position, so column n of the grid stands for
// character n. The description serves both as the test's name and as its failure message.
struct ClickCase {
  const char* what;
  std::string order;
  int column, row;  // LedA1 is column 1, row 1
  std::string result;
};

class LedClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(LedClickTest, GivesTheOrder) {
  const ClickCase& c = GetParam();
  EXPECT_EQ(LedMouseDown(c.order, c.column, c.row), c.result) << c.what;
}

const std::string Long = "12345678876543211234";  // 20 positions, from a preset

// The click takes effect before foreign characters are dropped. With "1x3", column 2 and row 6,
// the x is replaced first and gives "163"; dropping it first would give "16". Column 4 and row 2
// append to "1x32", which is then cleaned to "132". In the long order, removing position 1 moves
// the entry from position 17 into the last visible column.
INSTANTIATE_TEST_SUITE_P(
    Grid, LedClickTest,
    ::testing::Values(
        ClickCase{"LedC3: the lit LED removes its entry", "123", 3, 3, "12"},
        ClickCase{"LedB5: a dark LED of a used column replaces", "123", 2, 5, "153"},
        ClickCase{"LedK7: right of the end appends", "123", 11, 7, "1237"},
        ClickCase{"LedA1 on the only entry empties the order", "1", 1, 1, ""},
        ClickCase{"a removed entry lets the later ones move left", "1234", 2, 2, "134"},
        ClickCase{"empty order, LedP8", "", 16, 8, "8"},
        ClickCase{"full order, last column replaced", "1234567812345678", 16, 1, "1234567812345671"},
        ClickCase{"long order: position 16 replaced, the rest kept", Long, 16, 5, "12345678876543251234"},
        ClickCase{"long order: position 1 removed, the rest moves on", Long, 1, 1, "2345678876543211234"},
        ClickCase{"other characters are removed by the next click", "1x3", 4, 2, "132"},
        ClickCase{"a click on a foreign character's column sets it", "1x3", 2, 6, "163"},
        ClickCase{"outside the grid nothing changes", "123", 17, 1, "123"},
        ClickCase{"slot 9 does not exist", "123", 1, 9, "123"}),
    ::tonalix::test::NamedBy(&ClickCase::what));

TEST(OrderLeds, LitWhereThePositionHoldsTheSlot) {
  // Positions 4 to 18 hold a 2, but the grid has 16 columns, so row 2 shows 13 lit LEDs. The x in
  // position 2 leaves its whole column dark.
  const std::string order = "1x3" + std::string(15, '2');  // 18 positions
  std::vector<std::string> rows;
  for (int r = 1; r <= 8; ++r) {
    std::string row;
    for (int c = 1; c <= 16; ++c) row += OrderLedLit(order, c, r) ? '#' : '.';
    rows.push_back(row);
  }
  EXPECT_EQ(rows[0], "#...............");
  EXPECT_EQ(rows[1], "...#############");
  EXPECT_EQ(rows[2], "..#.............");
  EXPECT_EQ(rows[7], "................");
  EXPECT_FALSE(OrderLedLit("", 1, 1));
  // Columns count from 1, so column 0 is outside the order and dark.
  EXPECT_FALSE(OrderLedLit("123", 0, 1));
}

TEST(PresetPicture, OneDotPerSlotDigitOfTheFirstSixteenPositions) {
  EXPECT_TRUE(IconDots("").empty());
  // Position p and slot s give a dot at x = 2p and y = 2s: slot 3 in position 2 lies at 4, 6.
  EXPECT_EQ(IconDots("13"), (std::vector<IconRect>{{2, 2, 2, 2}, {4, 6, 2, 2}}));
  // The x draws no dot but keeps its place, so the 8 in position 3 stays at x = 6.
  EXPECT_EQ(IconDots("1x8"), (std::vector<IconRect>{{2, 2, 2, 2}, {6, 16, 2, 2}}));
  const std::vector<IconRect> full = IconDots(std::string(20, '8'));
  ASSERT_EQ(full.size(), 16u);
  // A 16-entry order fills x 2 to 33, inside the frame's border.
  EXPECT_EQ(full.back(), (IconRect{32, 16, 2, 2}));
  // The comparison is strict because the dot's right edge, 32 + 2 = 34, must stay short of the
  // frame's outer edge.
  EXPECT_LT(full.back().X + full.back().W, IconFrame.X + IconFrame.W);
  EXPECT_LT(full.back().Y + full.back().H, IconFrame.Y + IconFrame.H);
}

}  // namespace
}  // namespace tonalix
