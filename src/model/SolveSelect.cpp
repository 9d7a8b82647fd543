/*
 * Turns a clicked result line back into table numbers by matching the texts in its path, then
 * carries them to the application state. EvaluateSolveLine has to run first to fill the preview;
 * TakeOverSolveSelection copies the pending numbers only if PreviewSelects accepts the lit keys.
 */
#include "model/SolveSelect.h"

#include "model/Circle.h"

namespace tonalix {

PathTarget ResolveSolvePath(std::string_view path, const Table& table, const NoteNameTable& names) {
  const std::size_t first = path.find(SolvePathSeparator);
  if (first == std::string_view::npos) return {};
  const std::size_t second = path.find(SolvePathSeparator, first + 1);
  if (second == std::string_view::npos) return {};
  // Each text after a separator starts with the tree's leading space.
  std::string_view root = path.substr(first + 1, second - first - 1);
  std::string_view entry = path.substr(second + 1);
  if (!root.empty()) root.remove_prefix(1);
  if (!entry.empty()) entry.remove_prefix(1);

  PathTarget t;
  t.Root = HighestNoteNumber(names, root);
  for (int j = table.validCount(); j >= 1; --j) {
    if (table.Entries[static_cast<std::size_t>(j - 1)].Name == entry) {
      t.Entry = j;
      break;
    }
  }
  // A half match is dropped whole, so a caller can test Entry alone and still index with Root.
  if (t.Root == 0 || t.Entry == 0) return {};
  return t;
}

void EvaluateSolveLine(SolvePreview& preview, std::string_view path, SolveKind kind, const Table& table,
                       const NoteNameTable& names) {
  preview.Local.assign(KeyboardKeys, '0');
  const PathTarget t = ResolveSolvePath(path, table, names);
  if (t.Entry != 0) {
    const std::string& keys = table.Entries[static_cast<std::size_t>(t.Entry - 1)].Keys;
    // Position i lands on key Root + i - 1; root 12 with i = 24 gives index 34, inside the 36
    // keys.
    for (int i = 1; i <= EntryKeys; ++i)
      if (isLit(keys, i)) preview.Local[static_cast<std::size_t>(t.Root + i - 2)] = '1';
  }
  // Keys above 24 do not count: an entry at root 12 lit only at position 14 lights key 25 and
  // leaves Pending unchanged.
  if (PreviewSelects(preview)) preview.Pending = {kind, t.Root, t.Entry};
}

bool PreviewSelects(const SolvePreview& preview) { return countLit(preview.Local, 1, EntryKeys) > 0; }

bool TakeOverSolveSelection(AppState& s, const SolvePreview& preview) {
  if (!PreviewSelects(preview)) return false;
  const PendingSelection& p = preview.Pending;
  s.SelectedKey = static_cast<std::uint8_t>(p.Root);
  if (p.Kind == SolveKind::Chords) {
    s.KeyMode = ChordMode;
    s.SelectedChord = static_cast<std::int8_t>(p.Entry);
  } else {
    s.KeyMode = ScaleMode;
    s.SelectedScale = static_cast<std::int8_t>(p.Entry);
  }
  return true;
}

}  // namespace tonalix
