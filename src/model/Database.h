#pragma once
// The chord and scale database: named key patterns in 80-slot tables.

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

#include "model/PitchMask.h"

namespace tonalix {

inline constexpr int TableCapacity = 80;
inline constexpr std::size_t MaxNameLength = 50;   // bytes (Windows-1252)
inline constexpr std::size_t MaxValueLength = 255; // any stored text

// An entry's key pattern together with its pitch classes. The only way to
// change the pattern is to assign a new one, which folds it again, so the
// mask auto-find and solve compare can never be out of date.
class EntryPattern {
 public:
  EntryPattern() = default;
  EntryPattern(std::string keys) : keys_(std::move(keys)), mask_(foldEntry(keys_)) {}
  EntryPattern(const char* keys) : EntryPattern(std::string(keys)) {}
  EntryPattern& operator=(std::string keys) {
    keys_ = std::move(keys);
    mask_ = foldEntry(keys_);
    return *this;
  }
  EntryPattern& operator=(const char* keys) { return *this = std::string(keys); }

  const std::string& str() const { return keys_; }
  operator const std::string&() const { return keys_; }
  // The pattern's pitch classes relative to the entry's root (bit 0).
  PitchMask mask() const { return mask_; }

  std::size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  const char* data() const { return keys_.data(); }
  char operator[](std::size_t i) const { return keys_[i]; }
  std::string substr(std::size_t pos, std::size_t n = std::string::npos) const { return keys_.substr(pos, n); }

  bool operator==(const EntryPattern& o) const { return keys_ == o.keys_; }
  bool operator==(const std::string& o) const { return keys_ == o; }
  bool operator==(const char* o) const { return keys_ == o; }
  friend std::ostream& operator<<(std::ostream& out, const EntryPattern& p) { return out << p.keys_; }

 private:
  std::string keys_;
  PitchMask mask_ = 0;
};

struct DatabaseEntry {
  std::string Name;   // at most 50 bytes
  EntryPattern Keys;  // entry frame, normally exactly 24 '0'/'1' characters
  bool operator==(const DatabaseEntry&) const = default;
};

// Exactly 80 slots and a count; entries 1..Count are valid, the slots behind
// the count keep whatever they last held. Copying a Table copies all 80 slots
// and then the count, as every copy between tables must.
struct Table {
  std::array<DatabaseEntry, TableCapacity> Entries{};
  std::uint16_t Count = 0;

  // Number of valid entries: Count, but never more than the 80 slots.
  int validCount() const { return std::min<int>(Count, TableCapacity); }

  // Entry by 1-based index; nullptr when the index is outside 1..Count (or
  // outside the 80 slots), so a stale or hand-edited index reads nothing.
  const DatabaseEntry* entry(int index) const {
    if (index < 1 || index > validCount()) return nullptr;
    return &Entries[static_cast<std::size_t>(index - 1)];
  }
  bool operator==(const Table&) const = default;
};

struct Database {
  Table ActiveChords;    // chords of the current language (ChordCount = .Count)
  Table ActiveScales;    // scales of the current language (ScaleCount = .Count)
  Table EnglishChords;   // section "Chords - English"
  Table GermanChords;    // section "Chords - German"
  Table EnglishScales;   // section "Scales - English"
  Table GermanScales;    // section "Scales - German"
  Table ChordBackup;     // the editor's copy, restored on cancel
  Table ScaleBackup;
  // One-step undo copy of the table the editor is changing: one set of slots
  // shared by chords and scales, with a count for each.
  std::array<DatabaseEntry, TableCapacity> UndoTable{};
  std::uint16_t UndoChordCount = 0;
  std::uint16_t UndoScaleCount = 0;
};

}  // namespace tonalix
