#pragma once
// Small tables and pattern helpers shared by the model tests.

#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/Database.h"
#include "model/KeyPattern.h"
#include "model/NoteNames.h"

namespace tonalix::test {

inline const std::string MajorKeys = "100010010000000000000000";
inline const std::string MinorKeys = "100100010000000000000000";
inline const std::string SeventhKeys = "100010010010000000000000";
inline const std::string AugmentedKeys = "100010001000000000000000";
inline const std::string MajorScaleKeys = "101011010101000000000000";
inline const std::string ChromaticKeys = "111111111111000000000000";

inline Table makeTable(const std::vector<std::pair<std::string, std::string>>& entries) {
  Table t;
  for (const auto& [name, keys] : entries) {
    if (t.Count == TableCapacity) break;
    t.Entries[t.Count].Name = name;
    t.Entries[t.Count].Keys = keys;
    ++t.Count;
  }
  return t;
}

// A keyboard-frame pattern of `length` characters with the given 1-based
// positions lit.
inline KeyPattern litAt(std::initializer_list<int> positions, int length = KeyboardKeys) {
  KeyPattern p(static_cast<std::size_t>(length), '0');
  for (int pos : positions) p[static_cast<std::size_t>(pos - 1)] = '1';
  return p;
}

// The 1-based lit positions of a pattern.
inline std::vector<int> litPositions(const KeyPattern& p) {
  std::vector<int> out;
  for (std::size_t i = 0; i < p.size(); ++i)
    if (p[i] == '1') out.push_back(static_cast<int>(i) + 1);
  return out;
}

inline NoteNameTable germanNoteNames() {
  NoteNameTable t = EnglishNoteNames;
  setNoteNamesLanguage(t, 0);
  return t;
}

// One section of the shipped data file ("Chords - English", ...): its
// entries in order, read as the data file reads them ("NameNN", "KeysNN").
inline Table shippedTable(const std::string& section) {
  std::ifstream in(std::string(TONALIX_SOURCE_DIR) + "/data/tonalix.dat", std::ios::binary);
  std::vector<std::pair<std::string, std::string>> entries;
  std::string line, current;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      current = line.substr(1, line.size() - 2);
      continue;
    }
    if (current != section) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (line.rfind("Name", 0) == 0) entries.push_back({line.substr(eq + 1), ""});
    if (line.rfind("Keys", 0) == 0 && !entries.empty()) entries.back().second = line.substr(eq + 1);
  }
  return makeTable(entries);
}

}  // namespace tonalix::test
