// Auto-find: exact chords only, every root, root-major order, 255-character cut.

#include <gtest/gtest.h>

#include "ModelFixtures.h"
#include "model/AutoFind.h"

namespace tonalix {
namespace {

using test::litAt;

const Table Chords = test::makeTable({{"Major", test::MajorKeys},
                                      {"Minor", test::MinorKeys},
                                      {"7", test::SeventhKeys},
                                      {"Augmented", test::AugmentedKeys},
                                      {"Nothing", std::string(24, '0')},
                                      {"Missing", "*"},
                                      {"Dur", test::MajorKeys}});

TEST(AutoFind, Cases) {
  struct Case {
    const char* what;
    KeyPattern lit;
    std::string expected;
  };
  const Case cases[] = {
      {"nothing lit matches nothing, not even entries without keys", litAt({}), ""},
      {"C E G in three octaves, table order within the root", litAt({1, 17, 32}), "C Major / C Dur"},
      {"exact only: C E is part of chords, not one", litAt({1, 5}), ""},
      {"A C E", litAt({10, 13, 17}), "A Minor"},
      {"equal intervals match once per root", litAt({5, 21, 25}),
       "C Augmented / E Augmented / G# Augmented"},
      {"root B", litAt({12, 16, 31}), "B Major / B Dur"},
      {"positions beyond 36 are not read", litAt({1, 5, 8, 40}, 63), "C Major / C Dur"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AutoFindChord(c.lit, Chords, EnglishNoteNames), c.expected) << c.what;
}

// The pitch classes compared are kept with each entry; a changed, copied or
// moved pattern is found by what it holds now.
TEST(AutoFind, FollowsEveryChangeOfAnEntrysKeys) {
  Table t = test::makeTable({{"Major", test::MajorKeys}, {"Minor", test::MinorKeys}});
  const KeyPattern ceg = litAt({1, 5, 8});
  EXPECT_EQ(AutoFindChord(ceg, t, EnglishNoteNames), "C Major");
  t.Entries[0].Keys = test::MinorKeys;  // redefined, as the editor's Change does
  EXPECT_EQ(AutoFindChord(ceg, t, EnglishNoteNames), "");
  t.Entries[1] = DatabaseEntry{"Dur", test::MajorKeys};
  const Table copy = t;  // a language switch copies whole tables
  EXPECT_EQ(AutoFindChord(ceg, copy, EnglishNoteNames), "C Dur");
  std::swap(t.Entries[0], t.Entries[1]);  // moved, as Move Up does
  EXPECT_EQ(AutoFindChord(ceg, t, EnglishNoteNames), "C Dur");
  EXPECT_EQ(t.Entries[0].Keys.mask(), foldEntry(test::MajorKeys));
}

TEST(AutoFind, FollowsNoteNamesAndOnlyTheValidEntries) {
  EXPECT_EQ(AutoFindChord(litAt({12, 16, 19}), Chords, test::germanNoteNames()), "H Major / H Dur");
  Table shorter = Chords;
  shorter.Count = 1;  // "Dur" stays in its slot behind the count
  EXPECT_EQ(AutoFindChord(litAt({1, 5, 8}), shorter, EnglishNoteNames), "C Major");
  EXPECT_EQ(AutoFindChord(litAt({1, 5, 8}), Table{}, EnglishNoteNames), "");
  // A count beyond the 80 slots reads the 80 slots and nothing behind them.
  Table overfull = Chords;
  overfull.Count = 500;
  EXPECT_EQ(overfull.validCount(), TableCapacity);
  EXPECT_EQ(overfull.entry(TableCapacity + 1), nullptr);
  EXPECT_EQ(AutoFindChord(litAt({1, 5, 8}), overfull, EnglishNoteNames), "C Major / C Dur");
}

TEST(AutoFind, CutAt255Characters) {
  // Six names of 50 characters at three roots each: far more than 255.
  std::vector<std::pair<std::string, std::string>> entries;
  for (char c = 'a'; c < 'g'; ++c) entries.emplace_back(std::string(50, c), test::AugmentedKeys);
  const Table t = test::makeTable(entries);

  std::string full;
  for (const char* root : {"C", "E", "G#"})
    for (const auto& e : entries) full += (full.empty() ? "" : " / ") + std::string(root) + " " + e.first;
  ASSERT_GT(full.size(), 255u);

  const std::string text = AutoFindChord(litAt({1, 5, 9}), t, EnglishNoteNames);
  EXPECT_EQ(text, full.substr(0, 255));

  // Exactly at the limit nothing is lost.
  const Table one = test::makeTable({{std::string(50, 'x'), test::MajorKeys}});
  EXPECT_EQ(AutoFindChord(litAt({1, 5, 8}), one, EnglishNoteNames), "C " + std::string(50, 'x'));
}

}  // namespace
}  // namespace tonalix
