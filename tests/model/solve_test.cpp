// Chord and scale identification: folding, classifying, headers, tree shape,
// paths and the text export.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ModelFixtures.h"
#include "model/Solve.h"

namespace tonalix {
namespace {

using test::litAt;
using test::MajorKeys;

// Compact form of a tree for comparisons: level digit + text.
std::vector<std::string> lines(const SolveTree& t) {
  std::vector<std::string> out;
  // The text keeps its leading blank, so a root line " C" at level 2 reads "2 C".
  for (const SolveLine& l : t) out.push_back(std::to_string(l.Level) + l.Text);
  return out;
}

// Solves with matching language and note names, 1 for English and otherwise German, and with the
// chromatic filter off.
SolveTree solveChords(const KeyPattern& lit, const Table& t, int language = 1) {
  const NoteNameTable names = language == 1 ? EnglishNoteNames : test::germanNoteNames();
  return Solve(SolveKind::Chords, lit, t, names, language, false);
}

const std::string NoChord = " The selected keys corresponds to no chord ...";
const std::string OneChord = " The selected keys corresponds to the chord";
const std::string ManyChords = " The selected keys corresponds to the chords";

TEST(SolveFold, PositionsOfAllThreeOctavesFoldOntoPitchClasses) {
  PitchClassPattern expected{};
  // Index 0 is C, so 0, 4 and 7 are C, E and G.
  expected[0] = expected[4] = expected[7] = true;
  // Position p folds to (p - 1) % 12: 17 gives 4 and 32 gives 7, the same classes as 5 and 8.
  EXPECT_EQ(FoldPattern(litAt({1, 17, 32})), expected);
  EXPECT_EQ(FoldPattern(litAt({1, 5, 8})), expected);
  // Positions beyond 36 are not read; a short text is dark beyond its end.
  EXPECT_EQ(FoldPattern(litAt({1, 5, 8, 38}, 63)), expected);
  EXPECT_EQ(FoldPattern("10001001"), expected);

  PitchClassPattern b{};
  b[11] = b[3] = b[6] = true;  // B, D#, F#
  // Root 12 shifts by 11 semitones: classes 0, 4 and 7 become 11, 15 and 18, which wrap to 11, 3
  // and 6.
  EXPECT_EQ(TransposeEntry(MajorKeys, 12), b);
  // Roots outside 1 to 12 give a dark pattern and are not wrapped around.
  EXPECT_EQ(TransposeEntry(MajorKeys, 0), PitchClassPattern{});
  EXPECT_EQ(TransposeEntry(MajorKeys, 13), PitchClassPattern{});
}

TEST(Solve, NothingLitListsEveryEntryAsPartOfAtEveryRoot) {
  const Table t = test::makeTable({{"Major", MajorKeys}, {"Minor", test::MinorKeys}});
  const SolveTree tree = solveChords(litAt({}), t);
  // Two headers, then for each of the 12 roots one root line and two entries: 38 lines. No lit key
  // is a subset of any entry, and neither entry is exact because both have keys.
  ASSERT_EQ(tree.size(), 2u + 12u * 3u);
  EXPECT_EQ(tree[0], (SolveLine{1, NoChord}));
  EXPECT_EQ(tree[1], (SolveLine{1, " ... but they are part of the following ones:"}));
  for (int r = 0; r < 12; ++r) {
    // Each root takes three lines, so the block of root index r starts at 2 + 3r.
    const std::size_t at = 2 + static_cast<std::size_t>(r) * 3;
    EXPECT_EQ(tree[at], (SolveLine{2, " " + EnglishNoteNames[static_cast<std::size_t>(r)]}));
    EXPECT_EQ(tree[at + 1], (SolveLine{3, " Major"}));
    EXPECT_EQ(tree[at + 2], (SolveLine{3, " Minor"}));
  }
}

TEST(Solve, EntryWithoutKeysIsExactEverywhereWhenNothingLitAndNowhereOtherwise) {
  // Only the character '1' counts as a key, so "*" behaves like 24 zeros.
  const Table t = test::makeTable({{"Nothing", std::string(24, '0')}, {"Missing", "*"}});
  const SolveTree none = solveChords(litAt({}), t);
  ASSERT_EQ(none.size(), 2u + 12u * 3u);
  // An empty entry equals an empty selection at all 12 roots, giving 24 exact lines and the plural
  // header. Exact matches are not repeated as part-of, so the second header stands last with
  // nothing below it.
  EXPECT_EQ(none[0].Text, ManyChords);
  EXPECT_EQ(none[1], (SolveLine{2, " C"}));
  EXPECT_EQ(none[2], (SolveLine{3, " Nothing"}));
  EXPECT_EQ(none[3], (SolveLine{3, " Missing"}));
  EXPECT_EQ(none.back().Text, " ... but they are no part of another one.");

  // Once C is lit, an entry without keys neither equals the selection nor contains it, so both
  // lists stay empty.
  EXPECT_EQ(lines(solveChords(litAt({1}), t)),
            (std::vector<std::string>{"1" + NoChord, "1 ... and they are no part of another one."}));
}

TEST(Solve, CEGInAnyOctavesIsTheMajorTriadAndPartOfTheSeventh) {
  // The seventh stands before the triad in the table, yet the triad must come out first, because
  // exact matches are listed ahead of the part-of ones.
  const Table t = test::makeTable({{"7", test::SeventhKeys}, {"Major", MajorKeys}, {"Minor", test::MinorKeys}});
  const SolveTree spread = solveChords(litAt({1, 17, 32}), t);
  EXPECT_EQ(spread, solveChords(litAt({1, 5, 8}), t));
  EXPECT_EQ(lines(spread), (std::vector<std::string>{
                               "1" + OneChord, "2 C", "3 Major",
                               "1 ... and they are part of the following one:", "2 C", "3 7"}));
}

TEST(Solve, EqualIntervalChordMatchesOncePerRootInRootOrder) {
  // Positions 5, 21 and 25 fold to classes 4, 8 and 0. Moving the augmented chord by four
  // semitones gives the same three classes, so it is exact at C, E and G#. The root order decides
  // the listing, not the order of the lit keys.
  const Table t = test::makeTable({{"Augmented", test::AugmentedKeys}, {"Major", MajorKeys}});
  // E, G#, C spread over the keyboard.
  EXPECT_EQ(lines(solveChords(litAt({5, 21, 25}), t)),
            (std::vector<std::string>{"1" + ManyChords, "2 C", "3 Augmented", "2 E", "3 Augmented",
                                      "2 G#", "3 Augmented",
                                      "1 ... but they are no part of another one."}));
}

TEST(Solve, DuplicatesAreBothListedUnderOneRoot) {
  // Entries are judged one by one and not by name. The repeated name still counts as two matches,
  // which calls for the plural header, while the root line is written once.
  const Table t = test::makeTable({{"Major", MajorKeys}, {"Major", MajorKeys}});
  EXPECT_EQ(lines(solveChords(litAt({8, 12, 15}), t)),  // G B D
            (std::vector<std::string>{"1" + ManyChords, "2 G", "3 Major", "3 Major",
                                      "1 ... but they are no part of another one."}));
}

TEST(Solve, EmptyTableGivesTheTwoHeadersOnly) {
  // Without entries the lit keys make no difference, so both selections must give the same two
  // lines for chords and for scales.
  for (const KeyPattern& lit : {litAt({}), litAt({1, 5, 8})}) {
    EXPECT_EQ(lines(solveChords(lit, Table{})),
              (std::vector<std::string>{"1" + NoChord, "1 ... and they are no part of another one."}));
    EXPECT_EQ(lines(Solve(SolveKind::Scales, lit, Table{}, EnglishNoteNames, 1, true)),
              (std::vector<std::string>{"1 The selected keys corresponds to no scale ...",
                                        "1 ... and they are no part of another one."}));
  }
  Table stale = test::makeTable({{"Major", MajorKeys}});
  stale.Count = 0;  // slots behind the count are never read
  EXPECT_EQ(solveChords(litAt({}), stale).size(), 2u);
}

TEST(Solve, GermanNamesRootTwelveH) {
  const Table t = test::makeTable({{"Dur", MajorKeys}});
  // Positions 12, 16 and 19 fold to 11, 3 and 6, the major triad on root 12. The root number is
  // the same in both languages; only its name changes between "H" and "B".
  const SolveTree tree = solveChords(litAt({12, 16, 19}), t, 0);  // B D# F#
  // Header, root, entry and second header, which makes the index 3 below valid.
  ASSERT_EQ(tree.size(), 4u);
  EXPECT_EQ(tree[0].Text, " Die ausgew\xE4hlten Tasten entsprechen dem Akkord");
  EXPECT_EQ(tree[1], (SolveLine{2, " H"}));
  EXPECT_EQ(tree[3].Text, " ... aber sie sind nicht Teil von einem anderen.");
  EXPECT_EQ(solveChords(litAt({12, 16, 19}), t, 1)[1], (SolveLine{2, " B"}));
}

TEST(Solve, HideChromaticRemovesFullScalesFromPartOfOnly) {
  const Table scales = test::makeTable({{"Chromatic", test::ChromaticKeys}, {"Major", test::MajorScaleKeys}});
  auto solveScales = [&](const KeyPattern& lit, bool hide) {
    return lines(Solve(SolveKind::Scales, lit, scales, EnglishNoteNames, 1, hide));
  };
  // All twelve lit: the chromatic scale is exact at every root, hidden or not.
  const KeyPattern all = litAt({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  // The exact test comes before the filter. If the filter ran first, the exact chromatic matches
  // would vanish as well.
  EXPECT_EQ(solveScales(all, true), solveScales(all, false));
  // Two headers plus a root line and a chromatic line at each of the 12 roots. The major scale has
  // too few notes to contain all twelve.
  EXPECT_EQ(solveScales(all, true).size(), 2u + 24u);

  // C D E lit: the filter drops the chromatic lines, judged by pattern.
  const KeyPattern cde = litAt({1, 3, 5});
  const std::vector<std::string> shown = solveScales(cde, false);
  const std::vector<std::string> hidden = solveScales(cde, true);
  // The chromatic scale contains every selection at every root, so unfiltered it adds one line to
  // each of the 12 root groups.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "3 Chromatic"), 12);
  EXPECT_EQ(std::count(hidden.begin(), hidden.end(), "3 Chromatic"), 0);
  // C, D and E occur together only in the major scales on C, F and G. Roots that lost their only
  // entry to the filter get no root line either.
  EXPECT_EQ(hidden, (std::vector<std::string>{"1 The selected keys corresponds to no scale ...",
                                              "1 ... but they are part of the following ones:",
                                              "2 C", "3 Major", "2 F", "3 Major", "2 G", "3 Major"}));

  // The same table with a different name for the full scale must be filtered alike, as only the
  // twelve keys decide.
  Table renamed = scales;
  renamed.Entries[0].Name = "Twelve";
  const SolveTree byPattern = Solve(SolveKind::Scales, cde, renamed, EnglishNoteNames, 1, true);
  EXPECT_EQ(byPattern.size(), hidden.size());

  // The chord tree is never filtered.
  const SolveTree chords = Solve(SolveKind::Chords, cde, scales, EnglishNoteNames, 1, true);
  // Here the filter is switched on but the kind is Chords, so the tree is as long as the
  // unfiltered scale tree.
  EXPECT_EQ(chords.size(), shown.size());
}

// ---- Headers ----

struct HeaderCase {
  SolveKind kind;
  bool exact;
  // The number of exact matches and the number of part-of matches.
  std::size_t x, p;
  std::string english, german;
};

TEST(SolveHeader, AllThirtySixTexts) {
  const SolveKind C = SolveKind::Chords, S = SolveKind::Scales;
  // The first header depends on x alone: none, one or several. The second takes its ending from p
  // in the same three steps, and x chooses the conjunction. Without part-of matches, x = 0 gives
  // "and" and x > 0 gives "but"; with part-of matches it is the other way round. That makes 18
  // rows, each checked in two languages.
  const std::vector<HeaderCase> cases{
      {C, true, 0, 5, " The selected keys corresponds to no chord ...",
       " Die ausgew\xE4" "hlten Tasten entsprechen keinem Akkord ..."},
      {C, true, 1, 0, " The selected keys corresponds to the chord",
       " Die ausgew\xE4" "hlten Tasten entsprechen dem Akkord"},
      {C, true, 2, 1, " The selected keys corresponds to the chords",
       " Die ausgew\xE4" "hlten Tasten entsprechen den Akkorden"},
      {C, false, 1, 0, " ... but they are no part of another one.",
       " ... aber sie sind nicht Teil von einem anderen."},
      {C, false, 0, 0, " ... and they are no part of another one.",
       " ... und sie sind nicht Teil von einem anderen."},
      {C, false, 3, 1, " ... and they are part of the following one:",
       " ... und sie sind Teil von dem folgenden:"},
      {C, false, 0, 1, " ... but they are part of the following one:",
       " ... aber sie sind Teil von dem folgenden:"},
      {C, false, 1, 2, " ... and they are part of the following ones:",
       " ... und sie sind Teil von den folgenden:"},
      {C, false, 0, 960, " ... but they are part of the following ones:",
       " ... aber sie sind Teil von den folgenden:"},
      {S, true, 0, 0, " The selected keys corresponds to no scale ...",
       " Die ausgew\xE4" "hlten Tasten entsprechen keiner Skale ..."},
      {S, true, 1, 7, " The selected keys corresponds to the scale",
       " Die ausgew\xE4" "hlten Tasten entsprechen der Skale "},
      {S, true, 12, 0, " The selected keys corresponds to the scales",
       " Die ausgew\xE4" "hlten Tasten entsprechen der Skalen"},
      {S, false, 2, 0, " ... but they are no part of another one.",
       " ... aber sie sind nicht Teil von einer anderen."},
      {S, false, 0, 0, " ... and they are no part of another one.",
       " ... und sie sind nicht Teil von einer anderen."},
      {S, false, 1, 1, " ... and they are part of the following one:",
       " ... und sie sind Teil von der folgenden:"},
      {S, false, 0, 1, " ... but they are part of the following one:",
       " ... aber sie sind Teil von der folgenden:"},
      {S, false, 5, 3, " ... and they are part of the following ones:",
       " ... und sie sind Teil von den folgenden:"},
      {S, false, 0, 2, " ... but they are part of the following ones:",
       " ... aber sie sind Teil von den folgenden:"},
  };
  for (const HeaderCase& c : cases) {
    EXPECT_EQ(SolveHeader(c.kind, c.exact, c.x, c.p, 1), c.english);
    EXPECT_EQ(SolveHeader(c.kind, c.exact, c.x, c.p, 0), c.german);
    EXPECT_EQ(SolveHeader(c.kind, c.exact, c.x, c.p, 7), c.german) << "not 1 means German";
  }
}

// Solve picks its two headers from the list lengths it found.
TEST(SolveHeader, TreeHeadersFollowTheCounts) {
  // The expected counts are entry lines and not distinct names, so an entry found at three roots
  // counts three times.
  struct Scenario {
    std::vector<std::pair<std::string, std::string>> table;
    KeyPattern lit;
    std::size_t x, p;
  };
  // C alone lies in the major triads on C, F and G#, so p is 3. C with E lies only in the one on
  // C, and C with D in none. Duplicated table entries raise x or p once for each copy.
  const std::vector<Scenario> scenarios{
      {{{"Major", MajorKeys}}, litAt({1, 5, 8}), 1, 0},
      {{{"Major", MajorKeys}}, litAt({1, 3}), 0, 0},
      {{{"Major", MajorKeys}}, litAt({1, 5}), 0, 1},
      {{{"Major", MajorKeys}}, litAt({1}), 0, 3},
      {{{"Major", MajorKeys}, {"7", test::SeventhKeys}}, litAt({1, 5, 8}), 1, 1},
      {{{"Major", MajorKeys}, {"7", test::SeventhKeys}, {"7", test::SeventhKeys}}, litAt({1, 5, 8}), 1, 2},
      {{{"Major", MajorKeys}, {"Major", MajorKeys}}, litAt({1, 5, 8}), 2, 0},
      {{{"Major", MajorKeys}, {"7", test::SeventhKeys}, {"M", MajorKeys}, {"7", test::SeventhKeys}},
       litAt({1, 5, 8}), 2, 2},
  };
  for (const Scenario& sc : scenarios) {
    const Table t = test::makeTable(sc.table);
    // With the filter off the kind affects only the header wording, so the same tables and counts
    // serve for both.
    for (SolveKind kind : {SolveKind::Chords, SolveKind::Scales})
      for (int language : {0, 1}) {
        const SolveTree tree = Solve(kind, sc.lit, t, EnglishNoteNames, language, false);
        EXPECT_EQ(tree.front().Text, SolveHeader(kind, true, sc.x, sc.p, language));
        // The search starts behind the front line, which is a level 1 header itself and would be
        // found first.
        const auto part = std::find_if(tree.begin() + 1, tree.end(),
                                       [](const SolveLine& l) { return l.Level == 1; });
        ASSERT_NE(part, tree.end());
        EXPECT_EQ(part->Text, SolveHeader(kind, false, sc.x, sc.p, language));
        // Entry lines before the second header are the exact matches and those after it the
        // part-of ones.
        EXPECT_EQ(std::count_if(tree.begin(), part, [](const SolveLine& l) { return l.Level == 3; }),
                  static_cast<long>(sc.x));
        EXPECT_EQ(std::count_if(part, tree.end(), [](const SolveLine& l) { return l.Level == 3; }),
                  static_cast<long>(sc.p));
      }
  }
}

// ---- Paths and text export ----

TEST(SolvePath, JoinsHeaderRootAndEntry) {
  const Table t = test::makeTable({{"Major", MajorKeys}, {"7", test::SeventhKeys}});
  const SolveTree tree = solveChords(litAt({1, 5, 8}), t);
  // 0 header, 1 " C", 2 " Major", 3 part-of header, 4 " C", 5 " 7"
  EXPECT_EQ(SolvePath(tree, 0), OneChord);
  EXPECT_EQ(SolvePath(tree, 1), OneChord + "~ C");
  EXPECT_EQ(SolvePath(tree, 2), OneChord + "~ C~ Major");
  // The path takes the nearest header above the line, so this entry belongs to the part-of header
  // and not to the first one.
  EXPECT_EQ(SolvePath(tree, 5), " ... and they are part of the following one:~ C~ 7");
  // The tree has six lines, so index 6 lies just past the end and gives an empty path.
  EXPECT_EQ(SolvePath(tree, 6), "");
}

TEST(SolveTreeToText, TabsPerLevelAndCrLf) {
  const Table t = test::makeTable({{"Major", MajorKeys}});
  // A line of level n gets n - 1 tabs and keeps its leading blank. The last line ends in CR LF
  // too.
  EXPECT_EQ(SolveTreeToText(solveChords(litAt({1, 5, 8}), t, 0)),
            " Die ausgew\xE4" "hlten Tasten entsprechen dem Akkord\r\n"
            "\t C\r\n"
            "\t\t Major\r\n"
            " ... aber sie sind nicht Teil von einem anderen.\r\n");
  // No results: exactly the two headers.
  EXPECT_EQ(SolveTreeToText(solveChords(litAt({1, 2}), t)),
            NoChord + "\r\n ... and they are no part of another one.\r\n");
}


// A tree's lines view texts the tree holds: a copy stays whole after the
// tree it came from and the table it was built from are gone.
TEST(SolveTree, CopyOutlivesItsSourceAndTable) {
  // Declared outside the block so that it lives on after the table and the source tree are
  // destroyed.
  SolveTree copy;
  {
    // A name this long does not fit into the small-string buffers of the common standard
    // libraries, so its characters lie on the heap and a view into the table's copy would dangle.
    auto t = std::make_unique<Table>(test::makeTable({{std::string(40, 'x') + " long chord name", MajorKeys}}));
    const SolveTree tree = solveChords(litAt({1, 5, 8}), *t);
    copy = tree;
    // Changing the name after the copy shows whether the copied tree still looks at the table: it
    // must keep the old text.
    t->Entries[0].Name = "changed";
  }
  EXPECT_EQ(lines(copy), (std::vector<std::string>{"1" + OneChord, "2 C", "3 " + std::string(40, 'x') +
                                                       " long chord name",
                                                   "1 ... but they are no part of another one."}));
  EXPECT_EQ(SolvePath(copy, 2), OneChord + "~ C~ " + std::string(40, 'x') + " long chord name");
}


// The tree against a plain reading of the rules, text by text: fold and
// transpose as '0'/'1' texts, one string per line. Random tables (names of
// any length, duplicates, stale slots behind the count), random lit keys.
std::vector<std::string> referenceLines(SolveKind kind, const KeyPattern& lit, const Table& t,
                                        const NoteNameTable& names, int language, bool hide) {
  // Folds like the code under test, position p to character (p - 1) % 12, but on plain texts so
  // that the two share no logic.
  auto fold36 = [](const std::string& keys36) {
    std::string u(12, '0');
    for (int p = 1; p <= 36; ++p)
      if (p <= static_cast<int>(keys36.size()) && keys36[static_cast<std::size_t>(p - 1)] == '1')
        u[static_cast<std::size_t>((p - 1) % 12)] = '1';
    return u;
  };
  // Cut to 36 first, because the random selections can be 63 positions long.
  const std::string u = fold36(lit.substr(0, std::min<std::size_t>(lit.size(), 36)));
  std::vector<std::pair<int, int>> exact, part;  // (root, entry)
  // Roots run outside and entries inside, so both lists come out sorted by root and then by table
  // order.
  for (int r = 1; r <= 12; ++r)
    for (int j = 1; j <= t.validCount(); ++j) {
      std::string e36(36, '0');
      const std::string& k = t.Entries[static_cast<std::size_t>(j - 1)].Keys;
      for (int i = 1; i <= 24 && i <= static_cast<int>(k.size()); ++i)
        if (k[static_cast<std::size_t>(i - 1)] == '1') e36[static_cast<std::size_t>(i + r - 2)] = '1';
      const std::string e = fold36(e36);
      // An exact entry must leave the loop here: it would also pass the subset test below, and an
      // exact chromatic scale would otherwise reach the filter.
      if (e == u) {
        exact.emplace_back(r, j);
        continue;
      }
      if (kind == SolveKind::Scales && hide && e == "111111111111") continue;
      bool all = true;
      // Part-of means that no lit class is missing from the entry. An empty selection passes for
      // every entry.
      for (int c = 0; c < 12; ++c) all = all && !(u[static_cast<std::size_t>(c)] == '1' && e[static_cast<std::size_t>(c)] == '0');
      if (all) part.emplace_back(r, j);
    }
  std::vector<std::string> out;
  auto walk = [&](const std::vector<std::pair<int, int>>& list) {
    // No root has number 0, so the first item always writes a root line. Each list starts afresh,
    // and a root found in both is named under both headers.
    int last = 0;
    for (const auto& [r, j] : list) {
      if (r != last) out.push_back("2 " + names[static_cast<std::size_t>(r - 1)]);
      last = r;
      out.push_back("3 " + t.Entries[static_cast<std::size_t>(j - 1)].Name);
    }
  };
  // Both headers need both counts, so the classification has to be finished before the first line
  // is written.
  out.push_back("1" + SolveHeader(kind, true, exact.size(), part.size(), language));
  walk(exact);
  out.push_back("1" + SolveHeader(kind, false, exact.size(), part.size(), language));
  walk(part);
  return out;
}

TEST(SolveTree, MatchesAPlainReadingOfTheRules) {
  // A fixed seed and a hand-written generator repeat the same 60 rounds on every run and platform.
  // The unsigned arithmetic wraps by definition, and the shift drops the low bits, which repeat
  // quickly in this kind of generator.
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (int round = 0; round < 60; ++round) {
    Table t;
    const int count = static_cast<int>(next(81));
    // All slots are filled, also those behind Count, so an entry read from beyond the count would
    // show up as a wrong line.
    for (int j = 0; j < TableCapacity; ++j) {
      std::string keys(24, '0');
      const int ones = static_cast<int>(next(8));
      // Positions may be drawn twice, so an entry can have fewer keys than drawn, down to none at
      // all.
      for (int o = 0; o < ones; ++o) keys[next(24)] = '1';
      // About one entry in ten becomes a full scale, so that the filter has something to remove.
      if (next(10) == 0) keys = "111111111111000000000000";
      std::string name(next(30), 'a');
      for (char& c : name) c = static_cast<char>('a' + next(26));
      // Puts the path separator and a byte beyond ASCII into some names.
      if (next(8) == 0) name += "\xE4~x";
      // The check for j > 0 comes first because slot 0 has no predecessor whose name it could
      // repeat.
      t.Entries[static_cast<std::size_t>(j)] = {j > 0 && next(6) == 0 ? t.Entries[static_cast<std::size_t>(j - 1)].Name : name, keys};
    }
    t.Count = static_cast<std::uint16_t>(count);
    // In the longer texts keys beyond position 36 can be lit, and both sides have to ignore them.
    KeyPattern lit(next(3) == 0 ? 63 : 36, '0');
    const int ones = static_cast<int>(next(6));
    for (int o = 0; o < ones; ++o) lit[next(static_cast<std::uint32_t>(lit.size()))] = '1';
    const int language = static_cast<int>(next(2));
    const NoteNameTable names = language == 1 ? EnglishNoteNames : test::germanNoteNames();
    const SolveKind kind = next(2) == 0 ? SolveKind::Chords : SolveKind::Scales;
    const bool hide = next(2) == 1;
    SCOPED_TRACE(round);
    const SolveTree tree = Solve(kind, lit, t, names, language, hide);
    const std::vector<std::string> expected = referenceLines(kind, lit, t, names, language, hide);
    // Stops the test on a difference, since the loop below uses indexes of the expected lines on
    // the tree.
    ASSERT_EQ(lines(tree), expected);
    std::string text, header, root;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const int level = expected[i][0] - '0';
      const std::string body = expected[i].substr(1);
      text += std::string(static_cast<std::size_t>(level - 1), '\t') + body + "\r\n";
      if (level == 1) header = body;
      if (level == 2) root = body;
      // The parts are joined with a bare '~'; the blank after it in a path is the leading blank of
      // the next text.
      EXPECT_EQ(SolvePath(tree, i), level == 1 ? header : level == 2 ? header + "~" + root : header + "~" + root + "~" + body);
    }
    EXPECT_EQ(SolveTreeToText(tree), text);
  }
}

}  // namespace
}  // namespace tonalix
