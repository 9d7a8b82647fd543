#pragma once
// Chord and scale identification from lit keys, over pitch classes.

#include <memory>
#include <string>
#include <string_view>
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

// The text of a tree line: a view of Windows-1252 bytes held by the tree
// (valid as long as any copy of that tree lives). It compares, prints and
// joins like the text it views.
class SolveText : public std::string_view {
 public:
  using std::string_view::string_view;
  SolveText() = default;
  SolveText(std::string_view v) : std::string_view(v) {}  // NOLINT: a view converts freely
  SolveText(const std::string& s) : std::string_view(s) {}  // NOLINT

  std::string str() const { return std::string(*this); }

  friend std::string operator+(const std::string& a, SolveText b) {
    std::string out;
    out.reserve(a.size() + b.size());
    out += a;
    out += b;
    return out;
  }
  friend std::string operator+(SolveText a, const std::string& b) {
    std::string out;
    out.reserve(a.size() + b.size());
    out += a;
    out += b;
    return out;
  }
};

struct SolveLine {
  int Level = 1;          // 1 header, 2 root, 3 entry
  SolveText Text;         // Windows-1252, with its leading space
  bool operator==(const SolveLine&) const = default;
};

// The result tree: its lines in order, each a level and a text. The texts
// are not stored per line: a tree keeps one buffer with the two headers, the
// twelve root names and each entry's name once, and every line views its
// part of it, so building a tree of two thousand lines costs a few
// allocations, not one per line. Copies share the buffer.
class SolveTree {
 public:
  using value_type = SolveLine;
  using const_iterator = std::vector<SolveLine>::const_iterator;
  using iterator = const_iterator;
  using size_type = std::size_t;

  SolveTree() = default;

  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  const SolveLine& operator[](std::size_t i) const { return lines_[i]; }
  const SolveLine& front() const { return lines_.front(); }
  const SolveLine& back() const { return lines_.back(); }
  const_iterator begin() const { return lines_.begin(); }
  const_iterator end() const { return lines_.end(); }

  friend bool operator==(const SolveTree& a, const SolveTree& b) { return a.lines_ == b.lines_; }

 private:
  friend SolveTree Solve(SolveKind, const KeyPattern&, const Table&, const NoteNameTable&, int, bool);

  std::shared_ptr<const std::string> texts_;
  std::vector<SolveLine> lines_;
};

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
