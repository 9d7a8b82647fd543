#pragma once
// Key patterns: texts of '0' and '1', one character per key, position 1 first.
//
// Keyboard frame: position 1 is the lowest C of the three-octave keyboard;
// 36 positions are shown, computed patterns are 63 long.
// Entry frame: 24 positions, position 1 is the entry's root.
//
// All texts below the user interface are Windows-1252 bytes in std::string.

#include <array>
#include <cstdint>
#include <string>

namespace tonalix {

using KeyPattern = std::string;

// Twelve '0'/'1' characters, position 1 = C.
using PitchClassPattern = std::array<bool, 12>;

inline constexpr int KeyboardKeys = 36;      // keys shown on the keyboard
inline constexpr int ComputedPatternLength = 63;
inline constexpr int EntryKeys = 24;         // positions of a database entry

// True when 1-based position `pos` of `p` is '1'. Positions beyond the end of
// the text (and positions < 1) count as unlit.
inline bool isLit(const KeyPattern& p, int pos) {
  return pos >= 1 && static_cast<std::size_t>(pos) <= p.size() && p[pos - 1] == '1';
}

// Number of lit positions among first..last (1-based, inclusive).
inline int countLit(const KeyPattern& p, int first, int last) {
  int n = 0;
  for (int i = first; i <= last; ++i) n += isLit(p, i) ? 1 : 0;
  return n;
}

}  // namespace tonalix
