// What a clicked solve line previews and leaves pending, and what OK then
// takes over.

#include <gtest/gtest.h>

#include <vector>

#include "ModelFixtures.h"
#include "model/SolveSelect.h"

namespace tonalix {
namespace {

using test::litAt;
using test::litPositions;

// Chords: 1 Major, 2 Seventh, 3 a second "Major" (same name, other pattern),
// 4 "High" whose keys lie at positions 20..24 only, 5 a name with '~'.
// Scales: 1 Ionian, 2 Mixolydian.
const std::string HighKeys = "000000000000000000011111";
// Entry numbers count from 1 in this order. The second "Major" has an extra key at position 24, so
// the preview itself shows which of the two was resolved.
Table Chords() {
  return test::makeTable({{"Major", test::MajorKeys},
                          {"7", test::SeventhKeys},
                          {"Major", "100010010000000000000001"},
                          {"High", HighKeys},
                          {"Odd~name", "100100000000000000000000"}});
}
Table Scales() {
  return test::makeTable({{"Ionian", test::MajorScaleKeys}, {"Mixolydian", "101011010110000000000000"}});
}

// One click as the solve tree reports it: the path joins the header, the root and the entry with
// '~', and a header or root line has fewer parts.
struct Click {
  SolveKind kind;
  std::string path;  // the clicked line
};

struct Case {
  const char* what;
  KeyPattern lit;
  std::vector<Click> clicks;          // in order
  std::vector<int> previewAfterLast;  // lit local positions after the last click
  PendingSelection pending;           // after the last click
  // Kept apart from the pending selection, because an earlier selection can still be pending while
  // OK takes nothing.
  bool okTakes;
};

const std::string PartOfMany = " ... and they are part of the following ones:";
const std::string ExactOneChord = " The selected keys corresponds to the chord";
const std::string NoScale = " The selected keys corresponds to no scale ...";
const std::string PartOfScales = " ... but they are part of the following ones:";

TEST(SolveSelect, ClickedLinesAgainstPendingSelectionAndOk) {
  const SolveKind C = SolveKind::Chords, S = SolveKind::Scales;
  const KeyPattern ceg = litAt({1, 5, 8});
  const KeyPattern cegBb = litAt({1, 5, 8, 11});
  // A pending selection is written as kind, root and entry, both counted from 1: {S, 8, 1} is the
  // Ionian scale on G. The preview shifts the entry's keys by root - 1, so Ionian's 1, 3, 5, 6, 8,
  // 10, 12 appear at 8, 10, 12, 13, 15, 17, 19. "High" on F moves from 20..24 to 25..29, beyond
  // the last position that can be taken. Only the first two separators split a path, which is why
  // "Odd~name" resolves.
  const std::vector<Case> cases{
      {"the header changes nothing", ceg, {{C, ExactOneChord}}, {}, {}, false},
      {"a root line changes nothing", ceg, {{C, ExactOneChord + "~ C"}}, {}, {}, false},
      {"a header after an entry darkens the keyboard but keeps the pending selection", ceg,
       {{C, ExactOneChord + "~ C~ Major"}, {C, ExactOneChord}}, {}, {C, 1, 3}, false},
      {"part-of chord at C", ceg, {{C, PartOfMany + "~ C~ 7"}}, {1, 5, 8, 11}, {C, 1, 2}, true},
      {"scale at G", cegBb, {{S, NoScale + "~ G~ Ionian"}}, {8, 10, 12, 13, 15, 17, 19}, {S, 8, 1}, true},
      {"scale at C", ceg, {{S, NoScale + "~ C~ Mixolydian"}}, {1, 3, 5, 6, 8, 10, 11}, {S, 1, 2}, true},
      {"two entries of one name: the later one", ceg, {{C, ExactOneChord + "~ C~ Major"}}, {1, 5, 8, 24},
       {C, 1, 3}, true},
      {"keys above 24 after the shift are shown but not taken", litAt({}),
       {{C, " The selected keys corresponds to no chord ...~ F~ High"}}, {25, 26, 27, 28, 29}, {}, false},
      {"above 24 after an entry keeps the earlier pending selection", litAt({}),
       {{C, " The selected keys corresponds to no chord ...~ C~ 7"},
        {C, " The selected keys corresponds to no chord ...~ F~ High"}},
       {25, 26, 27, 28, 29}, {C, 1, 2}, false},
      {"the same entry at C still reaches 24", litAt({}),
       {{C, " The selected keys corresponds to no chord ...~ C~ High"}}, {20, 21, 22, 23, 24}, {C, 1, 4}, true},
      {"a name holding the separator", litAt({}),
       {{C, " The selected keys corresponds to no chord ...~ D~ Odd~name"}}, {3, 6}, {C, 3, 5}, true},
      {"an unknown root or entry previews nothing", ceg,
       {{C, ExactOneChord + "~ Cb~ Major"}, {C, ExactOneChord + "~ C~ Minor"}, {S, NoScale + "~ C~ Major"}}, {},
       {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One preview lives through all clicks of a case, because the cases with two clicks depend on
    // what the first one left pending.
    SolvePreview preview;
    for (const Click& click : c.clicks) {
      // The table has to match the kind of the clicked line, since entry names are looked up in
      // it.
      const Table t = click.kind == C ? Chords() : Scales();
      EvaluateSolveLine(preview, click.path, click.kind, t, EnglishNoteNames);
    }
    EXPECT_EQ(litPositions(preview.Local), c.previewAfterLast);
    EXPECT_EQ(preview.Pending, c.pending);
    // A pending selection alone is not enough for OK: after an entry followed by a header it is
    // still set, yet the keyboard is dark and nothing is taken.
    EXPECT_EQ(PreviewSelects(preview), c.okTakes);

    AppState s;
    // The state starts in the opposite mode so that a takeover has to switch it visibly.
    s.KeyMode = c.pending.Kind == C ? ScaleMode : ChordMode;  // the other mode
    // No case has root 7, chord 9 or scale 8 pending, so these values remain only if the field was
    // left untouched.
    s.SelectedKey = 7;
    s.SelectedChord = 9;
    s.SelectedScale = 8;
    s.SelectedInversion = 2;
    const AppState before = s;
    EXPECT_EQ(TakeOverSolveSelection(s, preview), c.okTakes);
    // The inversion is no part of a solve selection and stays as it was, whether or not OK takes
    // something.
    EXPECT_EQ(s.SelectedInversion, 2);
    if (!c.okTakes) {
      EXPECT_EQ(s.KeyMode, before.KeyMode);
      EXPECT_EQ(s.SelectedKey, 7);
      EXPECT_EQ(s.SelectedChord, 9);
      EXPECT_EQ(s.SelectedScale, 8);
    } else if (c.pending.Kind == C) {
      // A takeover writes the mode, the root and the entry of its own kind; the selection in the
      // other list is kept for when the user switches back.
      EXPECT_EQ(s.KeyMode, ChordMode);
      EXPECT_EQ(s.SelectedKey, c.pending.Root);
      EXPECT_EQ(s.SelectedChord, c.pending.Entry);
      EXPECT_EQ(s.SelectedScale, 8);
    } else {
      EXPECT_EQ(s.KeyMode, ScaleMode);
      EXPECT_EQ(s.SelectedKey, c.pending.Root);
      EXPECT_EQ(s.SelectedScale, c.pending.Entry);
      EXPECT_EQ(s.SelectedChord, 9);
    }
  }
}

// The paths the evaluation is given are the tree's own: every entry line of
// a real tree resolves to an entry of that name at that root.
TEST(SolveSelect, EveryEntryLineOfATreeResolves) {
  for (int language : {0, 1}) {
    const NoteNameTable names = language == 1 ? EnglishNoteNames : test::germanNoteNames();
    const Table t = Chords();
    // With no key lit every entry is part-of at every root, so this tree contains each possible
    // entry line once per root.
    const SolveTree tree = Solve(SolveKind::Chords, litAt({}), t, names, language, false);
    int entries = 0;
    std::string root;
    for (std::size_t i = 0; i < tree.size(); ++i) {
      // Tree texts start with a blank that the note names do not have. The root is remembered here
      // because entry lines do not repeat it.
      if (tree[i].Level == 2) root = tree[i].Text.substr(1);
      const PathTarget target = ResolveSolvePath(SolvePath(tree, i), t, names);
      if (tree[i].Level != 3) {
        // Entry 0 means that the path names no entry, which must hold for header and root lines.
        EXPECT_EQ(target.Entry, 0) << i;
        continue;
      }
      ++entries;
      // This has to stop the test, because Entry - 1 is used as an index below and 0 would wrap to
      // a huge value.
      ASSERT_NE(target.Entry, 0) << SolvePath(tree, i);
      // Names are compared instead of entry numbers, as both "Major" lines resolve to the later
      // entry, number 3.
      EXPECT_EQ(" " + t.Entries[static_cast<std::size_t>(target.Entry - 1)].Name, tree[i].Text.str());
      EXPECT_EQ(names[static_cast<std::size_t>(target.Root - 1)], root);
    }
    // Twelve roots with five entries each give 60 lines; the count also proves that the checks in
    // the loop really ran.
    EXPECT_EQ(entries, 12 * 5);
  }
  // German: root 12 is "H"; "B" is no note there.
  const Table t = Chords();
  const NoteNameTable de = test::germanNoteNames();
  // The header part may be any text, since only root and entry are resolved. Root 0 stands for a
  // name missing from the given note names.
  EXPECT_EQ(ResolveSolvePath("x~ H~ Major", t, de).Root, 12);
  EXPECT_EQ(ResolveSolvePath("x~ B~ Major", t, de).Root, 0);
  EXPECT_EQ(ResolveSolvePath("x~ B~ Major", t, EnglishNoteNames).Root, 12);
}

}  // namespace
}  // namespace tonalix
