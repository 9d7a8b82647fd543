#pragma once
// Chord and scale identification from lit keys, over pitch classes.

#include <string>
#include <vector>

#include "model/Database.h"
#include "model/KeyPattern.h"
#include "model/NoteNames.h"

namespace tonalix {

enum class SolveKind { Chords, Scales };

// Positions 1..36 folded into twelve pitch classes (position 1 = C).
PitchClassPattern FoldPattern(const KeyPattern& keys);
// An entry's 24-position pattern placed at root 1..12 and folded.
PitchClassPattern TransposeEntry(const std::string& entryKeys, int root);

struct SolveLine {
  int Level = 1;          // 1 header, 2 root, 3 entry
  std::string Text;       // Windows-1252
  bool operator==(const SolveLine&) const = default;
};
using SolveTree = std::vector<SolveLine>;

inline constexpr char SolvePathSeparator = '~';

// The whole result tree for one table: the exact header, its roots and
// entries, the part-of header, its roots and entries.
SolveTree Solve(SolveKind kind, const KeyPattern& pressedKeys, const Table& table,
                const NoteNameTable& names, int language, bool hideChromatic);

// The header text for `kind`, exact (true) or part-of, given the list lengths.
const std::string& SolveHeader(SolveKind kind, bool exact, std::size_t exactCount,
                               std::size_t partOfCount, int language);

// Path of line `index`: texts of its level-1 and level-2 ancestors and itself,
// joined by '~'.
std::string SolvePath(const SolveTree& tree, std::size_t index);

// Text export: one line per tree line, (level - 1) TABs, the text, CR LF.
std::string SolveTreeToText(const SolveTree& tree);

}  // namespace tonalix
