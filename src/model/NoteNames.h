#pragma once
// The twelve note names, number 1 = C; entry 12 is "B" in English, "H" in German.

#include <array>
#include <string>

namespace tonalix {

using NoteNameTable = std::array<std::string, 12>;  // index 0 = note number 1

// The twelve notes of an octave from C: the suffix of their controls' names
// ("BtnKeyCis", "LedKeyCis"), the English caption and whether the key is black.
struct NoteInfo {
  const char* Suffix;   // "C", "Cis", ... "B"
  const char* Caption;  // "C", "C#", ... "B"
  bool Black;
};
inline constexpr std::array<NoteInfo, 12> Notes{{{"C", "C", false},
                                                 {"Cis", "C#", true},
                                                 {"D", "D", false},
                                                 {"Dis", "D#", true},
                                                 {"E", "E", false},
                                                 {"F", "F", false},
                                                 {"Fis", "F#", true},
                                                 {"G", "G", false},
                                                 {"Gis", "G#", true},
                                                 {"A", "A", false},
                                                 {"Ais", "A#", true},
                                                 {"B", "B", false}}};

// The note of keyboard position 1.. (1 = the lowest C).
inline const NoteInfo& noteOfPosition(int position) {
  return Notes[static_cast<std::size_t>(((position - 1) % 12 + 12) % 12)];
}

inline const NoteNameTable EnglishNoteNames{Notes[0].Caption, Notes[1].Caption, Notes[2].Caption,
                                            Notes[3].Caption, Notes[4].Caption, Notes[5].Caption,
                                            Notes[6].Caption, Notes[7].Caption, Notes[8].Caption,
                                            Notes[9].Caption, Notes[10].Caption, Notes[11].Caption};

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
