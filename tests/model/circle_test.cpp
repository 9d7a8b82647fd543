// The circle dialog's rules: the notes on the clock face, the LED at the
// root, the short-cuts to the fourth and the fifth, the root by name.

#include <gtest/gtest.h>

#include "ModelFixtures.h"
#include "model/Circle.h"

namespace tonalix {
namespace {

TEST(Circle, ButtonTableOfBothCircles) {
  // Btn1 .. Btn12: note number on the circle of fifths and of fourths.
  const int fifths[12] = {8, 3, 10, 5, 12, 7, 2, 9, 4, 11, 6, 1};
  const int fourths[12] = {6, 11, 4, 9, 2, 7, 12, 5, 10, 3, 8, 1};
  const char* fifthNames[12] = {"G", "D", "A", "E", "B", "F#", "C#", "G#", "D#", "A#", "F", "C"};
  const char* fourthNames[12] = {"F", "A#", "D#", "G#", "C#", "F#", "B", "E", "A", "D", "G", "C"};
  for (int k = 1; k <= 12; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    EXPECT_EQ(CircleNote(k, CircleOfFifths), fifths[i]) << k;
    EXPECT_EQ(CircleNote(k, CircleOfFourths), fourths[i]) << k;
    EXPECT_EQ(CircleCaption(k, CircleOfFifths, EnglishNoteNames), fifthNames[i]);
    EXPECT_EQ(CircleCaption(k, CircleOfFourths, EnglishNoteNames), fourthNames[i]);
  }
  EXPECT_EQ(CircleCaption(5, CircleOfFifths, test::germanNoteNames()), "H");
  EXPECT_EQ(CircleCaption(7, CircleOfFourths, test::germanNoteNames()), "H");
  EXPECT_EQ(CircleNote(0, CircleOfFifths), 0);
  EXPECT_EQ(CircleNote(13, CircleOfFourths), 0);
  EXPECT_EQ(CircleCaption(13, CircleOfFifths, EnglishNoteNames), "");
}

TEST(Circle, ShortCutsToTheFourthAndTheFifth) {
  struct Case { int root, fourth, fifth; };
  for (const Case& c : {Case{12, 5, 7}, Case{6, 11, 1}, Case{1, 6, 8}, Case{7, 12, 2}, Case{8, 1, 3}}) {
    EXPECT_EQ(FourthAbove(c.root), c.fourth) << c.root;
    EXPECT_EQ(FifthAbove(c.root), c.fifth) << c.root;
  }
  EXPECT_EQ(noteName(EnglishNoteNames, FourthAbove(12)), "E");
  EXPECT_EQ(noteName(EnglishNoteNames, FifthAbove(12)), "F#");
  EXPECT_EQ(noteName(EnglishNoteNames, FourthAbove(6)), "A#");
  EXPECT_EQ(noteName(EnglishNoteNames, FifthAbove(6)), "C");
  EXPECT_EQ(FourthAbove(0), 0);
  EXPECT_EQ(FifthAbove(13), 0);
}

// Exactly one LED is lit, under the button that shows the root, in both
// circles and both languages; C stays at the top and F# at the bottom.
TEST(Circle, LedFollowsTheRoot) {
  for (const NoteNameTable& names : {EnglishNoteNames, test::germanNoteNames()}) {
    for (std::uint8_t mode : {CircleOfFifths, CircleOfFourths}) {
      for (int root = 1; root <= 12; ++root) {
        int lit = 0;
        for (int k = 1; k <= 12; ++k) {
          if (!CircleLedOn(k, mode, names, root)) continue;
          ++lit;
          EXPECT_EQ(CircleNote(k, mode), root);
        }
        EXPECT_EQ(lit, 1) << "root " << root << " mode " << int(mode);
      }
      EXPECT_TRUE(CircleLedOn(12, mode, names, 1));
      EXPECT_TRUE(CircleLedOn(6, mode, names, 7));
    }
  }
  for (int k = 1; k <= 12; ++k) EXPECT_FALSE(CircleLedOn(k, CircleOfFifths, EnglishNoteNames, 0));
}

TEST(Circle, UpdateRootByName) {
  AppState s;
  s.SelectedKey = 3;
  EXPECT_TRUE(UpdateRoot(s, "F"));
  EXPECT_EQ(s.SelectedKey, 6);
  EXPECT_FALSE(UpdateRoot(s, "H"));  // not a note in English
  EXPECT_EQ(s.SelectedKey, 6);
  s.NoteNames = test::germanNoteNames();
  EXPECT_TRUE(UpdateRoot(s, "H"));
  EXPECT_EQ(s.SelectedKey, 12);
  EXPECT_FALSE(UpdateRoot(s, ""));
  EXPECT_EQ(s.SelectedKey, 12);
  // Two notes of one name (a hand-edited table): the higher number wins.
  s.NoteNames[2] = "E";
  EXPECT_TRUE(UpdateRoot(s, "E"));
  EXPECT_EQ(s.SelectedKey, 5);
}

}  // namespace
}  // namespace tonalix
