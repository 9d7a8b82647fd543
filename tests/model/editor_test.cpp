// The database editor's operations as sequences of clicks against the
// resulting tables, counts, edited numbers and Undo state.

#include <gtest/gtest.h>

#include "../common/CaseNames.h"

#include <sstream>
#include <string>
#include <vector>

#include "ModelFixtures.h"
#include "model/AppState.h"
#include "model/Editor.h"
#include "model/Keys.h"

namespace tonalix {
namespace {

using test::MajorKeys;
using test::MinorKeys;
using test::SeventhKeys;

const std::string FifthKeys = "100000010000000000000000";

// Three chords and two scales; the slots behind the counts hold stale
// entries, which no operation may lose or expose.
Database SmallDb() {
  Database db;
  db.ActiveChords = test::makeTable({{"A", MajorKeys}, {"B", MinorKeys}, {"C", SeventhKeys}});
  db.ActiveChords.Entries[3] = {"stale chord", FifthKeys};
  db.ActiveChords.Entries[79] = {"last slot", MajorKeys};
  db.ActiveScales = test::makeTable({{"S1", test::MajorScaleKeys}, {"S2", test::ChromaticKeys}});
  db.ActiveScales.Entries[2] = {"stale scale", FifthKeys};
  return db;
}

std::string Names(const Table& t) {
  std::string out;
  for (int i = 1; i <= t.validCount(); ++i) {
    if (i > 1) out += ",";
    out += t.Entries[static_cast<std::size_t>(i - 1)].Name;
  }
  return out;
}

// Runs "op op op", each op one of: choose:ROW (0-based), scales, chords,
// key:K, name:TEXT (no blanks), change, add, delete, up, down, undo.
unsigned Play(Editor& ed, const std::string& ops) {
  std::istringstream in(ops);
  std::string op;
  unsigned view = ViewNothing;
  while (in >> op) {
    const std::size_t colon = op.find(':');
    const std::string verb = op.substr(0, colon);
    const std::string arg = colon == std::string::npos ? std::string() : op.substr(colon + 1);
    if (verb == "choose") view = ed.Choose(std::stoi(arg));
    else if (verb == "scales") view = ed.SwitchToScales();
    else if (verb == "chords") view = ed.SwitchToChords();
    else if (verb == "key") view = ed.ToggleKey(std::stoi(arg));
    else if (verb == "name") ed.SetName(arg);
    else if (verb == "change") view = ed.Change();
    else if (verb == "add") view = ed.Add();
    else if (verb == "delete") view = ed.Delete();
    else if (verb == "up") view = ed.MoveUp();
    else if (verb == "down") view = ed.MoveDown();
    else if (verb == "undo") view = ed.Undo();
    else ADD_FAILURE() << "unknown op " << op;
  }
  return view;
}

struct SequenceCase {
  const char* Title;
  const char* Ops;           // after opening in chord mode on chord 2, scale 1
  const char* Chords;        // names of the chord entries in use
  const char* Scales;
  char Mode;                 // 'C' or 'S'
  int EditedChord;
  int EditedScale;
  bool Undo;
  const char* NameField;     // what the name field shows
  unsigned LastView;         // what the last op asked the window to redraw
};

const SequenceCase Sequences[] = {
    {"opening shows the selected chord", "", "A,B,C", "S1,S2", 'C', 2, 1, false, "B", ViewList | ViewEntry},
    {"deleting the last entry selects the new last", "choose:2 delete", "A,B", "S1,S2", 'C', 2, 1, true, "C",
     ViewList},
    {"a middle delete keeps the number; the field still shows the deleted entry", "delete", "A,C", "S1,S2", 'C', 2,
     1, true, "B", ViewList},
    {"move up moves the selection with the entry", "up", "B,A,C", "S1,S2", 'C', 1, 1, true, "B",
     ViewList | ViewEntry},
    {"move up then undo restores order and selection", "up undo", "A,B,C", "S1,S2", 'C', 2, 1, false, "B",
     ViewList | ViewEntry},
    {"move up on the first entry does nothing", "choose:0 up", "A,B,C", "S1,S2", 'C', 1, 1, false, "A",
     ViewNothing},
    {"move down on the last entry does nothing", "choose:2 down", "A,B,C", "S1,S2", 'C', 3, 1, false, "C",
     ViewNothing},
    {"change in scales, switch to chords, undo: back to the scales", "scales name:X change chords undo", "A,B,C",
     "S1,S2", 'S', 2, 1, false, "S1", ViewList | ViewEntry},
    {"two operations then undo: only the second is undone", "choose:0 down down undo", "B,A,C", "S1,S2", 'C', 2,
     1, false, "A", ViewList | ViewEntry},
    {"undo is single-level: a second undo does nothing", "choose:0 down down undo undo", "B,A,C", "S1,S2", 'C',
     2, 1, false, "A", ViewNothing},
    {"add appends what is shown and selects it", "name:New add", "A,B,C,New", "S1,S2", 'C', 4, 1, true, "New",
     ViewList},
    {"change renames the edited entry in place", "name:Moll change", "A,Moll,C", "S1,S2", 'C', 2, 1, true,
     "Moll", ViewList},
    {"switching to the list shown does nothing", "chords", "A,B,C", "S1,S2", 'C', 2, 1, false, "B", ViewNothing},
    {"switching keeps each list's number", "choose:2 scales choose:1 chords", "A,B,C", "S1,S2", 'C', 3, 2, false,
     "C", ViewList | ViewEntry},
    {"a typed name is dropped by choosing an entry", "name:Typed choose:1", "A,B,C", "S1,S2", 'C', 2, 1, false,
     "B", ViewEntry},
    {"a key click redraws only the keys", "key:3", "A,B,C", "S1,S2", 'C', 2, 1, false, "B", ViewKeys},
};

class EditorSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(EditorSequence, GivesTheTablesNumbersAndUndo) {
  const SequenceCase& c = GetParam();
  Database db = SmallDb();
  const Database before = db;
  Editor ed(db);
  unsigned view = ed.Open(ChordMode, 2, 1);
  if (*c.Ops != '\0') view = Play(ed, c.Ops);
  EXPECT_EQ(Names(db.ActiveChords), c.Chords);
  EXPECT_EQ(Names(db.ActiveScales), c.Scales);
  EXPECT_EQ(ed.Mode(), c.Mode == 'S' ? ScaleMode : ChordMode);
  EXPECT_EQ(ed.EditedChord(), c.EditedChord);
  EXPECT_EQ(ed.EditedScale(), c.EditedScale);
  EXPECT_EQ(ed.UndoEnabled(), c.Undo);
  EXPECT_EQ(ed.Name(), c.NameField);
  EXPECT_EQ(view, c.LastView);
  // Slots beyond the counts are never cleared.
  EXPECT_EQ(db.ActiveChords.Entries[79], before.ActiveChords.Entries[79]);
}

INSTANTIATE_TEST_SUITE_P(Editor, EditorSequence, ::testing::ValuesIn(Sequences),
                         ::tonalix::test::NamedBy(&SequenceCase::Title));

TEST(Editor, OpeningBacksUpAndShowsTheStoredKeysFromC) {
  Database db = SmallDb();
  Editor ed(db);
  ed.Open(ScaleMode, 2, 2);
  EXPECT_EQ(ed.Mode(), ScaleMode);
  EXPECT_EQ(ed.EditedPattern(), test::ChromaticKeys);
  EXPECT_EQ(ed.HighlightedRow(), 1);
  EXPECT_EQ(db.ChordBackup, db.ActiveChords);
  EXPECT_EQ(db.ScaleBackup, db.ActiveScales);
  // A stored pattern shorter than 24 or with other characters lights only
  // its '1's and is shown as 24 positions.
  db.ActiveChords.Entries[0].Keys = "1x01";
  ed.SwitchToChords();
  ed.Choose(0);
  EXPECT_EQ(ed.EditedPattern(), "100100000000000000000000");
}

TEST(Editor, KeyClicksReachTheTableOnlyThroughChangeAndAdd) {
  Database db = SmallDb();
  Editor ed(db);
  ed.Open(ChordMode, 1, 1);
  Play(ed, "key:11 key:1");
  EXPECT_EQ(ed.EditedPattern(), "000010010010000000000000");
  EXPECT_EQ(db.ActiveChords.Entries[0].Keys, MajorKeys);  // not yet stored
  Play(ed, "change");
  EXPECT_EQ(db.ActiveChords.Entries[0].Keys, "000010010010000000000000");
  EXPECT_EQ(db.ActiveChords.Entries[0].Name, "A");
  // Toggles dropped by choosing another entry, or the same one again.
  Play(ed, "choose:1 key:24 choose:1");
  EXPECT_EQ(ed.EditedPattern(), MinorKeys);
  Play(ed, "key:24 choose:0 change");
  EXPECT_EQ(db.ActiveChords.Entries[0].Keys, "000010010010000000000000");
  // Add stores a copy of what is shown under the typed name.
  Play(ed, "choose:0 key:15 name:A9 add");
  EXPECT_EQ(db.ActiveChords.Count, 4);
  EXPECT_EQ(db.ActiveChords.Entries[3], (DatabaseEntry{"A9", "000010010010001000000000"}));
  EXPECT_EQ(db.ActiveChords.Entries[0].Keys, "000010010010000000000000");
  // Positions outside 1..24 are ignored.
  EXPECT_EQ(ed.ToggleKey(0), ViewNothing);
  EXPECT_EQ(ed.ToggleKey(25), ViewNothing);
  EXPECT_EQ(ed.EditedPattern().size(), 24u);
}

TEST(Editor, AddOnAFullTableChangesNothingButStillArmsUndo) {
  Database db;
  for (int i = 0; i < TableCapacity; ++i) db.ActiveChords.Entries[static_cast<std::size_t>(i)] = {"c" + std::to_string(i + 1), MajorKeys};
  db.ActiveChords.Count = TableCapacity;
  const Table full = db.ActiveChords;
  Editor ed(db);
  ed.Open(ChordMode, 80, 1);
  EXPECT_EQ(Play(ed, "name:New add"), ViewNothing);
  EXPECT_EQ(db.ActiveChords, full);
  EXPECT_EQ(ed.EditedChord(), 80);
  EXPECT_TRUE(ed.UndoEnabled());
  Play(ed, "undo");
  EXPECT_EQ(db.ActiveChords, full);
  // The last slot is edited and moved within the table, never beyond it.
  Play(ed, "down");
  EXPECT_FALSE(ed.UndoEnabled());
  Play(ed, "name:Last change up");
  EXPECT_EQ(db.ActiveChords.Entries[78].Name, "Last");
  EXPECT_EQ(db.ActiveChords.Count, 80);
  Play(ed, "choose:79 delete");
  EXPECT_EQ(db.ActiveChords.Count, 79);
  EXPECT_EQ(ed.EditedChord(), 79);
  EXPECT_EQ(db.ActiveChords.Entries[79].Name, "c79");  // keeps its former content
}

TEST(Editor, DeletingTheOnlyEntryLeavesAnEmptyListAndDeleteThenDoesNothing) {
  Database db;
  db.ActiveScales = test::makeTable({{"Only", test::MajorScaleKeys}});
  Editor ed(db);
  ed.Open(ScaleMode, 1, 1);
  Play(ed, "delete");
  EXPECT_EQ(db.ActiveScales.Count, 0);
  EXPECT_EQ(ed.EditedScale(), 0);
  EXPECT_EQ(ed.HighlightedRow(), -1);
  EXPECT_EQ(db.ActiveScales.Entries[0].Name, "Only");  // beyond the count, kept
  EXPECT_EQ(ed.Name(), "Only");                        // not refreshed by a delete
  // A further delete on the empty table is no operation and keeps Undo.
  EXPECT_EQ(Play(ed, "delete"), ViewNothing);
  EXPECT_TRUE(ed.UndoEnabled());
  Play(ed, "undo");
  EXPECT_EQ(Names(db.ActiveScales), "Only");
  EXPECT_EQ(ed.EditedScale(), 1);
  EXPECT_EQ(ed.HighlightedRow(), 0);
  // Add on an empty table appends entry 1.
  Play(ed, "delete name:Again add");
  EXPECT_EQ(Names(db.ActiveScales), "Again");
  EXPECT_EQ(ed.EditedScale(), 1);
}

TEST(Editor, NumbersOutsideTheEntriesTouchNoSlot) {
  // 0 (no entry), beyond the count, at the last slot and beyond the 80 slots.
  for (int number : {0, 4, 80, 81, 127, -5}) {
    SCOPED_TRACE(number);
    Database db = SmallDb();
    const Database before = db;
    Editor ed(db);
    ed.Open(ChordMode, number, 1);
    EXPECT_EQ(ed.HighlightedRow(), -1);
    EXPECT_EQ(ed.Name(), "");
    EXPECT_EQ(ed.EditedPattern(), std::string(24, '0'));
    for (const char* op : {"name:X change", "delete", "down", "up", "key:1 change"}) {
      EXPECT_EQ(Play(ed, op), ViewNothing) << op;
      EXPECT_FALSE(ed.UndoEnabled()) << op;
    }
    EXPECT_EQ(db.ActiveChords, before.ActiveChords);
    EXPECT_EQ(ed.EditedChord(), number);
    // Add still appends after the entries in use.
    Play(ed, "name:New add");
    EXPECT_EQ(Names(db.ActiveChords), "A,B,C,New");
    EXPECT_EQ(ed.EditedChord(), 4);
    EXPECT_EQ(db.ActiveChords.Entries[79], before.ActiveChords.Entries[79]);
  }
}

TEST(Editor, CancelRestoresBothTablesIncludingTheSlotsBeyondTheCounts) {
  Database db = SmallDb();
  const Database before = db;
  Editor ed(db);
  ed.Open(ChordMode, 2, 1);
  Play(ed, "name:X change add delete choose:0 delete delete scales key:2 name:Y add choose:0 down delete");
  ASSERT_NE(db.ActiveChords, before.ActiveChords);
  ASSERT_NE(db.ActiveScales, before.ActiveScales);
  ed.Cancel();
  EXPECT_EQ(db.ActiveChords, before.ActiveChords);
  EXPECT_EQ(db.ActiveScales, before.ActiveScales);
  // Opened again, the backup is taken afresh.
  ed.Open(ChordMode, 1, 1);
  Play(ed, "delete");
  ed.Cancel();
  EXPECT_EQ(db.ActiveChords, before.ActiveChords);
}

TEST(Editor, CancelBeforeOpeningChangesNothing) {
  Database db = SmallDb();
  const Database before = db;
  Editor ed(db);
  ed.Cancel();
  EXPECT_EQ(db.ActiveChords, before.ActiveChords);
  EXPECT_EQ(db.ActiveScales, before.ActiveScales);
}

TEST(Editor, EnglishEditsLeaveTheGermanTablesUntouched) {
  AppState s;
  s.Db.EnglishChords = test::makeTable({{"Major", MajorKeys}, {"Minor", MinorKeys}});
  s.Db.GermanChords = test::makeTable({{"Dur", MajorKeys}, {"Moll", MinorKeys}});
  s.Db.EnglishScales = test::makeTable({{"Major scale", test::MajorScaleKeys}});
  s.Db.GermanScales = test::makeTable({{"Dur-Tonleiter", test::MajorScaleKeys}});
  const Database before = s.Db;
  ActivateLanguageTables(s, LanguageEnglish);
  Editor ed(s.Db);
  ed.Open(s.KeyMode, s.SelectedChord, s.SelectedScale);
  Play(ed, "key:15 name:maj9 add up delete scales name:Ionian change");
  StoreActiveTables(s);  // what the main window does when the editor closed
  EXPECT_EQ(Names(s.Db.EnglishChords), "Major,Minor");
  EXPECT_EQ(Names(s.Db.EnglishScales), "Ionian");
  EXPECT_EQ(s.Db.GermanChords, before.GermanChords);
  EXPECT_EQ(s.Db.GermanScales, before.GermanScales);
  ActivateLanguageTables(s, LanguageGerman);
  EXPECT_EQ(s.Db.ActiveChords, before.GermanChords);
  EXPECT_EQ(s.Db.ActiveScales, before.GermanScales);
}

TEST(Editor, ANameReadBackAsTheEndMarkerIsNeverStored) {
  EXPECT_TRUE(ReadsBackAsEndMarker("*"));
  EXPECT_TRUE(ReadsBackAsEndMarker("  *\t"));
  EXPECT_TRUE(ReadsBackAsEndMarker("*\r\n"));
  EXPECT_FALSE(ReadsBackAsEndMarker("**"));
  EXPECT_FALSE(ReadsBackAsEndMarker("* 9"));
  EXPECT_FALSE(ReadsBackAsEndMarker(""));

  for (const std::string& typed :
       std::vector<std::string>{"*", " * ", "\t*", "*\n", "*" + std::string(49, ' ') + "cut off"}) {
    SCOPED_TRACE(typed);
    Database db = SmallDb();
    Editor ed(db);
    ed.Open(ChordMode, 2, 1);
    // Change keeps the entry's name but takes the keys; the field shows the
    // name that was kept.
    ed.ToggleKey(24);
    ed.SetName(typed);
    EXPECT_EQ(ed.Change(), ViewList | ViewEntry);
    EXPECT_EQ(db.ActiveChords.Entries[1].Name, "B");
    EXPECT_EQ(db.ActiveChords.Entries[1].Keys, MinorKeys.substr(0, 23) + "1");
    EXPECT_EQ(ed.Name(), "B");
    EXPECT_TRUE(ed.UndoEnabled());
    // Add takes the name the field showed before it was typed over.
    ed.SetName(typed);
    ed.Add();
    EXPECT_EQ(Names(db.ActiveChords), "A,B,C,B");
    EXPECT_EQ(ed.Name(), "B");
  }
  // Names that read back as themselves are stored as typed, cut to 50 bytes.
  Database db = SmallDb();
  Editor ed(db);
  ed.Open(ChordMode, 1, 1);
  Play(ed, "name:** change");
  EXPECT_EQ(db.ActiveChords.Entries[0].Name, "**");
  ed.SetName("");
  ed.Change();
  EXPECT_EQ(db.ActiveChords.Entries[0].Name, "");
  ed.SetName(std::string(60, '\xE4'));  // 60 × "ä" in Windows-1252
  ed.Change();
  EXPECT_EQ(db.ActiveChords.Entries[0].Name, std::string(50, '\xE4'));
}

}  // namespace
}  // namespace tonalix
