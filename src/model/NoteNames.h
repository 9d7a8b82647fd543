#pragma once
// The twelve note names, number 1 = C; entry 12 is "B" in English, "H" in German.

#include <array>
#include <string>

namespace tonalix {

using NoteNameTable = std::array<std::string, 12>;  // index 0 = note number 1

inline const NoteNameTable EnglishNoteNames{"C", "C#", "D", "D#", "E", "F",
                                            "F#", "G", "G#", "A", "A#", "B"};

// Name of root 1..12 from a table; empty for a number outside 1..12.
inline const std::string& noteName(const NoteNameTable& t, int root) {
  static const std::string none;
  return (root >= 1 && root <= 12) ? t[static_cast<std::size_t>(root - 1)] : none;
}

// Rewrites entry 12 only: "B" for English (language 1), "H" otherwise.
inline void setNoteNamesLanguage(NoteNameTable& t, int language) {
  t[11].assign(1, language == 1 ? 'B' : 'H');
}

}  // namespace tonalix
