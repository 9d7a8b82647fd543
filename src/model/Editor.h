#pragma once
// The database editor's rules: it works directly on the two active tables,
// keeps a backup of both taken when it opens (restored by Cancel) and a
// one-level undo copy of the table the last operation changed. The window
// only shows what this model holds and hands every click to it.
//
// The edited pattern and the name are what the editor's keyboard and name
// field show; they reach a table only through Change and Add, and every
// refresh reloads them from the edited entry (dropping unsaved edits).

#include <cstdint>
#include <string>

#include "model/AppState.h"
#include "model/Database.h"
#include "model/KeyPattern.h"

namespace tonalix {

// What the window must redraw after an operation (bits).
enum EditorView : unsigned {
  ViewNothing = 0,
  ViewList = 1,   // refill the list for the mode and highlight the edited row
  ViewEntry = 2,  // the mode LEDs, the name field and the keyboard LEDs
  ViewKeys = 4,   // only the keyboard LEDs
};

// True when the data file would read `name` back as the end marker of a
// table ("*" with blanks around it; line breaks are written as blanks).
bool ReadsBackAsEndMarker(const std::string& name);

class Editor {
 public:
  explicit Editor(Database& db) : db_(db) {}

  // The editor opens: mode and edited numbers from the selection, Undo off,
  // backup of both active tables (all 80 slots and the counts), refresh.
  unsigned Open(std::uint8_t keyMode, int selectedChord, int selectedScale);

  // A row of the list was clicked (0-based; -1 for none): it becomes the
  // edited entry of the current mode and the editor refreshes.
  unsigned Choose(int row);
  // Shows the scale or chord list; nothing when it is shown already.
  unsigned SwitchToScales();
  unsigned SwitchToChords();
  // Toggles position k (1..24) of the edited pattern.
  unsigned ToggleKey(int k);
  // The name field's text (Windows-1252 bytes) as the user typed it.
  void SetName(const std::string& name) { name_ = name; }

  unsigned Change();
  unsigned Add();
  unsigned Delete();
  unsigned MoveUp();
  unsigned MoveDown();
  unsigned Undo();
  // Restores both active tables from the backup taken at Open (nothing when
  // the editor was never opened). OK and the close box keep the tables.
  void Cancel();

  std::uint8_t Mode() const { return mode_; }  // ChordMode or ScaleMode
  int EditedChord() const { return editedChord_; }
  int EditedScale() const { return editedScale_; }
  int EditedNumber() const;  // of the current mode
  const KeyPattern& EditedPattern() const { return pattern_; }
  const std::string& Name() const { return name_; }
  bool UndoEnabled() const { return undoEnabled_; }
  std::uint8_t UndoKind() const { return undoKind_; }
  // The table the list shows and the operations act on.
  const Table& Current() const;
  // The list row to highlight: edited number - 1, or -1 when that is no row.
  int HighlightedRow() const;

 private:
  Table& current();
  int& editedNumber();
  bool editedInRange() const;
  void takeUndoCopy();
  unsigned refresh();
  // The name a Change or Add stores: the field's text cut to 50 bytes, or
  // `fallback` when that would read back as the end of the table.
  std::string nameToStore(const std::string& fallback) const;

  Database& db_;
  bool opened_ = false;
  std::uint8_t mode_ = ChordMode;
  int editedChord_ = 0;
  int editedScale_ = 0;
  KeyPattern pattern_ = std::string(EntryKeys, '0');
  std::string name_;
  std::string shownName_;  // the edited entry's name at the last refresh
  bool undoEnabled_ = false;
  std::uint8_t undoKind_ = ChordMode;
  int undoChordNumber_ = 0;
  int undoScaleNumber_ = 0;
};

}  // namespace tonalix
