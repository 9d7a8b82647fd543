/*
 * Decodes pattern files back into lists of placed notes and compares them with the expected ones.
 * NoteCells does the decoding and checks the fixed parts on the way, so a case needs just row,
 * channel and note. Rows run on across groups, one note in each, while the channel moves one to
 * the right per note; the restart flag sends it back to 0 for a new group. Two further tests
 * compare whole files without the decoder.
 */
#include <gtest/gtest.h>

#include "../common/CaseNames.h"

#include <tuple>

#include "MidiOutTestUtil.h"
#include "midiout/PatternWriter.h"

namespace tonalix {
namespace {

using test::Bytes;
using test::Keys;

struct Cell {
  int Row, Channel, Note;
  bool operator==(const Cell&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Cell& c) {
  return os << "{row " << c.Row << ", ch " << c.Channel << ", note " << c.Note << "}";
}

// The note cells of a pattern file; fails if any cell is malformed.
std::vector<Cell> NoteCells(const Bytes& file) {
  std::vector<Cell> cells;
  EXPECT_EQ(file.size(), 10244u);
  // EXPECT carries on after a failure, so this return keeps the loops from reading past the end of
  // a short file.
  if (file.size() != 10244u) return cells;
  EXPECT_EQ(test::ToHex(Bytes(file.begin(), file.begin() + 4)), "01 00 40 00");
  for (int r = 0; r < 64; ++r)
    for (int c = 0; c < 32; ++c) {
      // 32 cells of 5 bytes per row follow a 4 byte header: row 1, channel 1 is at 4 + 5 * 33 =
      // 169, and 64 rows end at 10244.
      const std::uint8_t* cell = file.data() + 4 + 5 * (32 * r + c);
      if (cell[0] == 0 && cell[1] == 0 && cell[2] == 0 && cell[3] == 0 && cell[4] == 0) continue;
      EXPECT_EQ(cell[1], 1) << "instrument at row " << r << " channel " << c;
      EXPECT_EQ(cell[2] | cell[3] | cell[4], 0) << "row " << r << " channel " << c;
      cells.push_back({r, c, cell[0]});
    }
  return cells;
}

struct PatternCase {
  const char* name;
  std::vector<NoteGroup> groups;
  bool restart;
  // Sorted by row, then channel, the order in which NoteCells collects them.
  std::vector<Cell> cells;
};
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

class PatternFile : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternFile, PlacesOneNotePerRow) {
  const PatternCase& c = GetParam();
  const Bytes built = BuildPatternFile(c.groups, c.restart);
  EXPECT_EQ(NoteCells(built), c.cells);

  test::ScratchDir dir;
  ASSERT_EQ(WritePatternFile(dir.File("p.xp"), c.groups, c.restart), std::nullopt);
  EXPECT_EQ(test::ReadBytes(dir.File("p.xp")), built);
}

std::vector<Cell> AllKeys() {
  std::vector<Cell> cells;
  // A key's note is its number plus 48. Key 33 (n = 32) is the first to wrap: row 32, channel 0,
  // note 81.
  for (int n = 0; n < 36; ++n) cells.push_back({n, n % 32, n + 49});
  return cells;
}

// 8 groups of all 36 keys: 288 notes, only the first 64 placed.
std::vector<Cell> FirstSixtyFourOfFullGroups() {
  std::vector<Cell> cells;
  for (int n = 0; n < 64; ++n) {
    // n = 36 starts the second group at channel 0 with note 49; the last note placed, n = 63, is
    // that group's key 28 on channel 27 with note 76.
    const int inGroup = n % 36;
    cells.push_back({n, inGroup % 32, inGroup + 49});
  }
  return cells;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatternFile,
    ::testing::Values(
        PatternCase{"NoLitKey", {NoteGroup{ChordMode, Keys({})}}, false, {}},
        PatternCase{"CMajorTriad", {NoteGroup{ChordMode, Keys({1, 5, 8})}}, false,
                    {{0, 0, 0x31}, {1, 1, 0x35}, {2, 2, 0x38}}},
        PatternCase{"AllKeysWrapToChannelZero", {NoteGroup{ChordMode, std::string(36, '1')}}, false, AllKeys()},
        PatternCase{"OrderRestartsChannelPerGroup",
                    {NoteGroup{ChordMode, Keys({1, 5, 8})}, NoteGroup{ScaleMode, Keys({2, 6, 9})}}, true,
                    {{0, 0, 49}, {1, 1, 53}, {2, 2, 56}, {3, 0, 50}, {4, 1, 54}, {5, 2, 57}}},
        PatternCase{"WithoutRestartChannelRunsOn",
                    {NoteGroup{ChordMode, Keys({1, 5, 8})}, NoteGroup{ScaleMode, Keys({2})}}, false,
                    {{0, 0, 49}, {1, 1, 53}, {2, 2, 56}, {3, 3, 50}}},
        PatternCase{"MoreThan64NotesDropTheRest",
                    std::vector<NoteGroup>(8, NoteGroup{ChordMode, std::string(36, '1')}), true,
                    FirstSixtyFourOfFullGroups()}),
    ::tonalix::test::NamedBy(&PatternCase::name));

TEST(PatternFileBytes, TriadCellsAtTheirOffsetsAndEveryOtherByteZero) {
  // Starting from zeros makes a stray byte anywhere in the file fail the comparison.
  Bytes expected(10244, 0);
  for (auto [offset, note] : {std::pair{4, 0x31}, {169, 0x35}, {334, 0x38}}) {
    expected[offset] = static_cast<std::uint8_t>(note);
    expected[offset + 1] = 1;
  }
  expected[0] = 1;
  expected[2] = 0x40;
  EXPECT_EQ(BuildPatternFile({NoteGroup{ChordMode, Keys({1, 5, 8})}}, false), expected);
}

TEST(PatternFileBytes, KeyModeDoesNotMatter) {
  EXPECT_EQ(BuildPatternFile({NoteGroup{ChordMode, Keys({3, 7, 30})}}, false),
            BuildPatternFile({NoteGroup{ScaleMode, Keys({3, 7, 30})}}, false));
}

}  // namespace
}  // namespace tonalix
