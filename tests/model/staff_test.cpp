// A chord on the grand staff: which staff and place each note takes, heads of
// seconds side by side, ledger lines and their length, accidentals and the
// columns engravers give them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Staff.h"

namespace tonalix {
namespace {

// "Eb4" -> the note; letter, accidentals ("b", "bb", "#", "##"), octave.
SpelledNote N(const std::string& text) {
  static const std::string letters = "CDEFGAB";
  SpelledNote n;
  n.Letter = static_cast<int>(letters.find(text[0]));
  std::size_t i = 1;
  for (; i < text.size() && (text[i] == 'b' || text[i] == '#'); ++i) n.Alter += text[i] == '#' ? 1 : -1;
  n.Octave = std::stoi(text.substr(i));
  return n;
}

// One note's expected place: "T" or "B", place, head column, and the sign
// column (-1 without a sign).
struct Placed {
  char staff;
  int place;
  int column;
  int signColumn;
};

struct ChordCase {
  const char* what;
  std::vector<std::string> notes;
  std::vector<Placed> expected;  // in the layout's order: bass first, from the bottom up
  std::vector<std::vector<int>> ledgers;  // {place, first column, last column}
};

TEST(StaffLayout, ChordsAsEngraversSetThem) {
  const ChordCase cases[] = {
      {"C major in root position from middle C: C4 on a ledger line below the treble staff",
       {"C4", "E4", "G4"},
       {{'T', -6, 0, -1}, {'T', -4, 0, -1}, {'T', -2, 0, -1}},
       {{-6, 0, 0}}},
      {"a cluster of seconds: left, right, left, right",
       {"C5", "D5", "E5", "F5"},
       {{'T', 1, 0, -1}, {'T', 2, 1, -1}, {'T', 3, 0, -1}, {'T', 4, 1, -1}},
       {}},
      {"E flat minor: the highest sign nearest, the lowest next, the middle one furthest",
       {"Eb4", "Gb4", "Bb4"},
       {{'T', -4, 0, 1}, {'T', -2, 0, 2}, {'T', 0, 0, 0}},
       {}},
      {"signs a seventh apart share a column",
       {"F#4", "E#5"},
       {{'T', -3, 0, 0}, {'T', 3, 0, 0}},
       {}},
      {"ledger lines above: B5 needs one, C6 two, each as long as its notes' columns",
       {"A5", "B5", "Cb6"},
       {{'T', 6, 0, -1}, {'T', 7, 1, -1}, {'T', 8, 0, 0}},
       {{6, 0, 1}, {8, 0, 0}}},
      {"the bass staff up to B3, middle C's letter on the treble staff (B#3 stays below)",
       {"C3", "G3", "B#3", "Cb4"},
       {{'B', -1, 0, -1}, {'B', 3, 0, -1}, {'B', 5, 0, 0}, {'T', -6, 0, 0}},
       {{-6, 0, 0}}},
      {"the same place twice: a natural beside the sharp, each head in a column of its own",
       {"F4", "F#4", "G4"},
       {{'T', -3, 0, 1}, {'T', -3, 1, 0}, {'T', -2, 2, -1}},
       {}},
      {"double signs",
       {"Ebb4", "F##4"},
       {{'T', -4, 0, 1}, {'T', -3, 1, 0}},
       {}},
  };
  for (const ChordCase& c : cases) {
    std::vector<SpelledNote> notes;
    for (const std::string& n : c.notes) notes.push_back(N(n));
    const StaffLayout l = LayOutChord(notes);
    ASSERT_EQ(l.Notes.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const StaffNote& got = l.Notes[i];
      const Placed& want = c.expected[i];
      EXPECT_EQ(got.Staff, want.staff == 'T' ? StaffKind::Treble : StaffKind::Bass) << c.what << " note " << i;
      EXPECT_EQ(got.Place, want.place) << c.what << " note " << i;
      EXPECT_EQ(got.Column, want.column) << c.what << " note " << i;
      EXPECT_EQ(got.HasSign, want.signColumn >= 0) << c.what << " note " << i;
      if (want.signColumn >= 0) {
        EXPECT_EQ(got.SignColumn, want.signColumn) << c.what << " note " << i;
        EXPECT_EQ(got.Sign, got.Note.Alter) << c.what << " note " << i;
      }
    }
    ASSERT_EQ(l.Ledgers.size(), c.ledgers.size()) << c.what;
    for (std::size_t i = 0; i < c.ledgers.size(); ++i) {
      EXPECT_EQ(l.Ledgers[i].Place, c.ledgers[i][0]) << c.what;
      EXPECT_EQ(l.Ledgers[i].FirstColumn, c.ledgers[i][1]) << c.what;
      EXPECT_EQ(l.Ledgers[i].LastColumn, c.ledgers[i][2]) << c.what;
    }
  }
}

TEST(StaffLayout, NoTwoHeadsOrSignsOfAColumnCollide) {
  // All 36 keys with sharps: many columns, and still no head within a step
  // of another in its column, no sign within a sixth of another in its one.
  static const char* sharps[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  std::vector<SpelledNote> notes;
  for (int octave = 3; octave <= 5; ++octave)
    for (const char* n : sharps) notes.push_back(N(std::string(n) + std::to_string(octave)));
  const StaffLayout l = LayOutChord(notes);
  ASSERT_EQ(l.Notes.size(), 36u);
  for (std::size_t i = 0; i < l.Notes.size(); ++i)
    for (std::size_t j = i + 1; j < l.Notes.size(); ++j) {
      const StaffNote& a = l.Notes[i];
      const StaffNote& b = l.Notes[j];
      if (a.Staff != b.Staff) continue;
      if (a.Column == b.Column) {
        EXPECT_GT(std::abs(a.Place - b.Place), 1) << i << " " << j;
      }
      if (a.HasSign && b.HasSign && a.SignColumn == b.SignColumn) {
        EXPECT_GE(std::abs(a.Place - b.Place), 6) << i << " " << j;
      }
    }
  EXPECT_GE(l.Columns, 2);
  // Nothing lit, and notes without an octave: an empty staff.
  EXPECT_TRUE(LayOutChord({}).Notes.empty());
  EXPECT_TRUE(LayOutChord({SpelledNote{0, 0, NoOctave}}).Notes.empty());
  EXPECT_EQ(LayOutChord({}).Columns, 0);
}

}  // namespace
}  // namespace tonalix
