#include "model/Editor.h"

#include <algorithm>
#include <utility>

namespace tonalix {

bool ReadsBackAsEndMarker(const std::string& name) {
  // The data file drops blanks (spaces, tabs) around a value when it reads
  // it, and writes line breaks as blanks.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t b = 0;
  std::size_t e = name.size();
  while (b < e && blank(name[b])) ++b;
  while (e > b && blank(name[e - 1])) --e;
  return e - b == 1 && name[b] == '*';
}

unsigned Editor::Open(std::uint8_t keyMode, int selectedChord, int selectedScale) {
  mode_ = keyMode == ScaleMode ? ScaleMode : ChordMode;
  editedChord_ = selectedChord;
  editedScale_ = selectedScale;
  undoEnabled_ = false;
  // All 80 slots and the counts, so Cancel restores the slots beyond the
  // counts as well.
  db_.ChordBackup = db_.ActiveChords;
  db_.ScaleBackup = db_.ActiveScales;
  opened_ = true;
  return ViewList | refresh();
}

const Table& Editor::Current() const { return mode_ == ScaleMode ? db_.ActiveScales : db_.ActiveChords; }
Table& Editor::current() { return mode_ == ScaleMode ? db_.ActiveScales : db_.ActiveChords; }

int Editor::EditedNumber() const { return mode_ == ScaleMode ? editedScale_ : editedChord_; }
int& Editor::editedNumber() { return mode_ == ScaleMode ? editedScale_ : editedChord_; }

bool Editor::editedInRange() const {
  const int n = EditedNumber();
  return n >= 1 && n <= Current().validCount();
}

int Editor::HighlightedRow() const { return editedInRange() ? EditedNumber() - 1 : -1; }

unsigned Editor::refresh() {
  // The name field and the keyboard show the edited entry as stored: two
  // octaves from C, no root, no inversion. A number that is no entry shows
  // an empty name and no keys.
  const DatabaseEntry* e = Current().entry(EditedNumber());
  shownName_ = e != nullptr ? e->Name : std::string();
  name_ = shownName_;
  pattern_.assign(EntryKeys, '0');
  if (e != nullptr)
    for (int k = 1; k <= EntryKeys; ++k)
      if (isLit(e->Keys, k)) pattern_[static_cast<std::size_t>(k - 1)] = '1';
  return ViewEntry;
}

unsigned Editor::Choose(int row) {
  editedNumber() = row < 0 ? 0 : row + 1;
  return refresh();
}

unsigned Editor::SwitchToScales() {
  if (mode_ == ScaleMode) return ViewNothing;
  mode_ = ScaleMode;
  return ViewList | refresh();
}

unsigned Editor::SwitchToChords() {
  if (mode_ == ChordMode) return ViewNothing;
  mode_ = ChordMode;
  return ViewList | refresh();
}

unsigned Editor::ToggleKey(int k) {
  if (k < 1 || k > EntryKeys) return ViewNothing;
  char& c = pattern_[static_cast<std::size_t>(k - 1)];
  c = c == '1' ? '0' : '1';
  return ViewKeys;
}

void Editor::takeUndoCopy() {
  undoKind_ = mode_;
  const Table& t = Current();
  db_.UndoTable = t.Entries;
  if (mode_ == ScaleMode) {
    db_.UndoScaleCount = t.Count;
    undoScaleNumber_ = editedScale_;
  } else {
    db_.UndoChordCount = t.Count;
    undoChordNumber_ = editedChord_;
  }
}

std::string Editor::nameToStore(const std::string& fallback) const {
  std::string n = name_.substr(0, std::min(name_.size(), MaxNameLength));
  if (!ReadsBackAsEndMarker(n)) return n;
  // Stored as it stands, this name would end the table when the data file is
  // read again and every entry after it would be lost: keep the old name.
  return ReadsBackAsEndMarker(fallback) ? std::string() : fallback;
}

unsigned Editor::Change() {
  // Only an entry in use can be changed.
  if (!editedInRange()) return ViewNothing;
  undoEnabled_ = true;
  takeUndoCopy();
  DatabaseEntry& e = current().Entries[static_cast<std::size_t>(EditedNumber() - 1)];
  const bool keptName = ReadsBackAsEndMarker(name_.substr(0, std::min(name_.size(), MaxNameLength)));
  e.Name = nameToStore(e.Name);
  e.Keys = pattern_.substr(0, EntryKeys);
  if (keptName) {
    // The name field shows the name that was kept.
    return ViewList | refresh();
  }
  return ViewList;
}

unsigned Editor::Add() {
  undoEnabled_ = true;
  takeUndoCopy();
  Table& t = current();
  if (t.validCount() >= TableCapacity) return ViewNothing;  // full: nothing is added
  const bool keptName = ReadsBackAsEndMarker(name_.substr(0, std::min(name_.size(), MaxNameLength)));
  const int n = t.validCount() + 1;
  DatabaseEntry& e = t.Entries[static_cast<std::size_t>(n - 1)];
  e.Name = nameToStore(shownName_);
  e.Keys = pattern_.substr(0, EntryKeys);
  t.Count = static_cast<std::uint16_t>(n);
  editedNumber() = n;
  if (keptName) return ViewList | refresh();
  return ViewList;
}

unsigned Editor::Delete() {
  Table& t = current();
  const int count = t.validCount();
  if (count == 0) return ViewNothing;
  if (!editedInRange()) return ViewNothing;
  undoEnabled_ = true;
  takeUndoCopy();
  int& n = editedNumber();
  const bool wasLast = n == count;
  for (int i = n; i < count; ++i)
    t.Entries[static_cast<std::size_t>(i - 1)] = t.Entries[static_cast<std::size_t>(i)];
  // The slot just beyond the new count keeps its former content.
  t.Count = static_cast<std::uint16_t>(count - 1);
  if (wasLast) n = count - 1;
  // The name field and the keyboard still show the deleted entry.
  return ViewList;
}

unsigned Editor::MoveUp() {
  Table& t = current();
  int& n = editedNumber();
  if (n <= 1 || n > t.validCount()) return ViewNothing;
  undoEnabled_ = true;
  takeUndoCopy();
  std::swap(t.Entries[static_cast<std::size_t>(n - 1)], t.Entries[static_cast<std::size_t>(n - 2)]);
  --n;
  return ViewList | refresh();
}

unsigned Editor::MoveDown() {
  Table& t = current();
  int& n = editedNumber();
  if (n < 1 || n >= t.validCount()) return ViewNothing;
  undoEnabled_ = true;
  takeUndoCopy();
  std::swap(t.Entries[static_cast<std::size_t>(n - 1)], t.Entries[static_cast<std::size_t>(n)]);
  ++n;
  return ViewList | refresh();
}

unsigned Editor::Undo() {
  if (!undoEnabled_) return ViewNothing;
  // Back to the table that was changed, with its slots, count and number.
  mode_ = undoKind_;
  Table& t = current();
  t.Entries = db_.UndoTable;
  if (undoKind_ == ScaleMode) {
    t.Count = db_.UndoScaleCount;
    editedScale_ = undoScaleNumber_;
  } else {
    t.Count = db_.UndoChordCount;
    editedChord_ = undoChordNumber_;
  }
  undoEnabled_ = false;
  return ViewList | refresh();
}

void Editor::Cancel() {
  if (!opened_) return;
  db_.ActiveScales = db_.ScaleBackup;
  db_.ActiveChords = db_.ChordBackup;
}

}  // namespace tonalix
