/*
 * Picks a title by falling back in steps. KeyboardFileTitle and SlotFileTitle both ask EntryTitle
 * first, whose empty result, for a root or entry out of range or an entry without a name, sends
 * them on to their next choice. SafeFileTitle is a separate step that takes a finished title and
 * fits it for use as a file name.
 */
#include "model/MidiFileTitles.h"

#include "model/AutoFind.h"

namespace tonalix {

namespace {

std::string EntryTitle(const AppState& s, std::uint8_t mode, int root, int entry) {
  const Table& table = mode == ChordMode ? s.ActiveChords() : s.ActiveScales();
  const int count = mode == ChordMode ? s.ChordCount() : s.ScaleCount();
  if (root < 1 || root > 12 || entry < 1 || entry > count) return {};
  const std::string& name = table.Entries[static_cast<std::size_t>(entry - 1)].Name;
  if (name.empty()) return {};
  return s.NoteNames[static_cast<std::size_t>(root - 1)] + " " + name;
}

}  // namespace

std::string KeyboardFileTitle(const AppState& s) {
  if (s.PatternFromSelection) {
    const int entry = s.KeyMode == ChordMode ? s.SelectedChord : s.SelectedScale;
    std::string t = EntryTitle(s, s.KeyMode, s.SelectedKey, entry);
    if (!t.empty()) return t;
  }
  const std::string found = AutoFindChord(s.PressedKeys, s.ActiveChords(), s.NoteNames);
  // Only the part before the first separator is kept: "E Minor / G Sixth" becomes "E Minor".
  const std::size_t cut = found.find(" / ");
  if (!found.empty()) return cut == std::string::npos ? found : found.substr(0, cut);
  return "Keys";
}

std::string SlotFileTitle(const AppState& s, int slot) {
  if (slot < 1 || slot > static_cast<int>(s.Memory.size())) return "Memory";
  const MemorySlot& m = s.Memory[static_cast<std::size_t>(slot - 1)];
  if (m.Orig) {
    std::string t = EntryTitle(s, m.Mode == ScaleMode ? ScaleMode : ChordMode, m.Root, m.CS);
    if (!t.empty()) return t;
  }
  return "Memory " + std::to_string(slot);
}

std::string OrderFileTitle(const AppState& s) {
  std::string digits;
  for (char c : s.PlayOrder) {
    // Other characters are skipped without leaving a gap: "1x32" gives "Memory 1-3-2".
    if (c < '1' || c > '8') continue;
    if (!digits.empty()) digits += '-';
    digits += c;
  }
  return digits.empty() ? "Memory" : "Memory " + digits;
}

std::string SafeFileTitle(const std::string& title) {
  std::string t;
  for (char c : title) {
    const auto u = static_cast<unsigned char>(c);
    // The unsigned copy matters: where char is signed, bytes from 0x80 up are negative and would
    // pass for control characters, blanking accented letters.
    t += (c == '/' || u < 0x20 || u == 0x7F) ? ' ' : c;
  }
  while (!t.empty() && (t.front() == '.' || t.front() == ' ')) t.erase(t.begin());
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (t.size() > 100) t.resize(100);
  return t.empty() ? "Tonalix" : t;
}

}  // namespace tonalix
