#include "model/Solve.h"

#include <array>

#include "model/PitchMask.h"

namespace tonalix {

namespace {

// Header slots, per kind and language.
enum HeaderSlot : int {
  ExactNone = 0,     // X = 0
  ExactOne,          // X = 1
  ExactMany,         // X >= 2
  PartNoneAfterHit,  // P = 0, X >= 1
  PartNoneNoHit,     // P = 0, X = 0
  PartOneAfterHit,   // P = 1, X >= 1
  PartOneNoHit,      // P = 1, X = 0
  PartManyAfterHit,  // P >= 2, X >= 1
  PartManyNoHit,     // P >= 2, X = 0
  HeaderSlotCount
};

using HeaderTexts = std::array<std::string, HeaderSlotCount>;

// German texts are Windows-1252: 0xE4 is the a-umlaut.
const HeaderTexts EnglishChordHeaders{
    " The selected keys corresponds to no chord ...",
    " The selected keys corresponds to the chord",
    " The selected keys corresponds to the chords",
    " ... but they are no part of another one.",
    " ... and they are no part of another one.",
    " ... and they are part of the following one:",
    " ... but they are part of the following one:",
    " ... and they are part of the following ones:",
    " ... but they are part of the following ones:"};

const HeaderTexts GermanChordHeaders{
    " Die ausgew\xE4" "hlten Tasten entsprechen keinem Akkord ...",
    " Die ausgew\xE4" "hlten Tasten entsprechen dem Akkord",
    " Die ausgew\xE4" "hlten Tasten entsprechen den Akkorden",
    " ... aber sie sind nicht Teil von einem anderen.",
    " ... und sie sind nicht Teil von einem anderen.",
    " ... und sie sind Teil von dem folgenden:",
    " ... aber sie sind Teil von dem folgenden:",
    " ... und sie sind Teil von den folgenden:",
    " ... aber sie sind Teil von den folgenden:"};

const HeaderTexts EnglishScaleHeaders{
    " The selected keys corresponds to no scale ...",
    " The selected keys corresponds to the scale",
    " The selected keys corresponds to the scales",
    " ... but they are no part of another one.",
    " ... and they are no part of another one.",
    " ... and they are part of the following one:",
    " ... but they are part of the following one:",
    " ... and they are part of the following ones:",
    " ... but they are part of the following ones:"};

// "der Skale " (one exact scale) keeps its trailing space.
const HeaderTexts GermanScaleHeaders{
    " Die ausgew\xE4" "hlten Tasten entsprechen keiner Skale ...",
    " Die ausgew\xE4" "hlten Tasten entsprechen der Skale ",
    " Die ausgew\xE4" "hlten Tasten entsprechen der Skalen",
    " ... aber sie sind nicht Teil von einer anderen.",
    " ... und sie sind nicht Teil von einer anderen.",
    " ... und sie sind Teil von der folgenden:",
    " ... aber sie sind Teil von der folgenden:",
    " ... und sie sind Teil von den folgenden:",
    " ... aber sie sind Teil von den folgenden:"};

const HeaderTexts& headerTexts(SolveKind kind, int language) {
  const bool english = language == 1;
  if (kind == SolveKind::Chords) return english ? EnglishChordHeaders : GermanChordHeaders;
  return english ? EnglishScaleHeaders : GermanScaleHeaders;
}

int headerSlot(bool exact, std::size_t x, std::size_t p) {
  if (exact) return x == 0 ? ExactNone : x == 1 ? ExactOne : ExactMany;
  const bool hit = x >= 1;
  if (p == 0) return hit ? PartNoneAfterHit : PartNoneNoHit;
  if (p == 1) return hit ? PartOneAfterHit : PartOneNoHit;
  return hit ? PartManyAfterHit : PartManyNoHit;
}

}  // namespace

PitchClassPattern FoldPattern(const KeyPattern& keys) {
  return toPitchClassPattern(foldKeyboard(keys));
}

// A root outside 1..12 places the entry nowhere: all pitch classes dark.
PitchClassPattern TransposeEntry(const std::string& entryKeys, int root) {
  if (root < 1 || root > 12) return PitchClassPattern{};
  return toPitchClassPattern(rotateUp(foldEntry(entryKeys), root - 1));
}

const std::string& SolveHeader(SolveKind kind, bool exact, std::size_t exactCount,
                               std::size_t partOfCount, int language) {
  return headerTexts(kind, language)[static_cast<std::size_t>(
      headerSlot(exact, exactCount, partOfCount))];
}

SolveTree Solve(SolveKind kind, const KeyPattern& pressedKeys, const Table& table,
                const NoteNameTable& names, int language, bool hideChromatic) {
  const int count = table.validCount();
  std::array<PitchMask, TableCapacity> entries{};
  for (int j = 0; j < count; ++j) {
    const auto at = static_cast<std::size_t>(j);
    entries[at] = foldEntry(table.Entries[at].Keys);
  }

  // The chromatic filter is judged by pattern, not by name, and only ever
  // keeps a scale out of the part-of list.
  const bool filterChromatic = kind == SolveKind::Scales && hideChromatic;
  const PitchMask lit = foldKeyboard(pressedKeys);

  // Comparing the entry at root r with the lit keys is the same as comparing
  // the entry at its own root with the lit keys moved down by r - 1.
  // 0 = no match, 1 = exact, 2 = part-of.
  auto classify = [&](PitchMask u, PitchMask e) -> int {
    if (e == u) return 1;
    if (filterChromatic && e == AllPitchClasses) return 0;
    return (u & static_cast<PitchMask>(~e)) == 0 ? 2 : 0;
  };

  // One pass classifies every (root, entry) pair; the tree is built from it
  // once the header texts, which depend on the list lengths, are known.
  std::array<std::uint8_t, 12 * TableCapacity> found;
  std::size_t exactCount = 0, partCount = 0;
  for (int r = 0; r < 12; ++r) {
    const PitchMask u = rotateDown(lit, r);
    for (int j = 0; j < count; ++j) {
      const int c = classify(u, entries[static_cast<std::size_t>(j)]);
      found[static_cast<std::size_t>(r * TableCapacity + j)] = static_cast<std::uint8_t>(c);
      exactCount += c == 1;
      partCount += c == 2;
    }
  }

  SolveTree tree;
  tree.reserve(2 + exactCount + partCount + 24);
  auto addLine = [&tree](int level, const std::string& text) {
    SolveLine& line = tree.emplace_back();
    line.Level = level;
    line.Text.reserve(text.size() + 1);
    line.Text += ' ';
    line.Text += text;
  };
  auto addList = [&](int wanted) {
    for (int r = 0; r < 12; ++r) {
      const std::uint8_t* row = &found[static_cast<std::size_t>(r * TableCapacity)];
      bool rootShown = false;
      for (int j = 0; j < count; ++j) {
        if (row[j] != wanted) continue;
        if (!rootShown) {
          addLine(2, noteName(names, r + 1));
          rootShown = true;
        }
        addLine(3, table.Entries[static_cast<std::size_t>(j)].Name);
      }
    }
  };

  tree.push_back({1, SolveHeader(kind, true, exactCount, partCount, language)});
  addList(1);
  tree.push_back({1, SolveHeader(kind, false, exactCount, partCount, language)});
  addList(2);
  return tree;
}

std::string SolvePath(const SolveTree& tree, std::size_t index) {
  if (index >= tree.size()) return {};
  std::string path = tree[index].Text;
  int level = tree[index].Level;
  // Each ancestor is the nearest preceding line of a lower level.
  for (std::size_t i = index; i-- > 0 && level > 1;) {
    if (tree[i].Level < level) {
      path = tree[i].Text + SolvePathSeparator + path;
      level = tree[i].Level;
    }
  }
  return path;
}

std::string SolveTreeToText(const SolveTree& tree) {
  std::string out;
  for (const SolveLine& line : tree) {
    if (line.Level > 1) out.append(static_cast<std::size_t>(line.Level - 1), '\t');
    out += line.Text;
    out += "\r\n";
  }
  return out;
}

}  // namespace tonalix
