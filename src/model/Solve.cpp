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

// The 36 header texts: by kind (chords, scales), then language (English,
// German), then slot.
const std::array<std::array<const HeaderTexts*, 2>, 2> SolveMessageTable{
    {{&EnglishChordHeaders, &GermanChordHeaders}, {&EnglishScaleHeaders, &GermanScaleHeaders}}};

const HeaderTexts& headerTexts(SolveKind kind, int language) {
  return *SolveMessageTable[kind == SolveKind::Chords ? 0 : 1][language == 1 ? 0 : 1];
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
    entries[at] = table.Entries[at].Keys.mask();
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
  std::array<std::uint8_t, 12> rootHas{};  // bit 0: an exact entry, bit 1: a part-of entry
  for (int r = 0; r < 12; ++r) {
    const PitchMask u = rotateDown(lit, r);
    std::uint8_t has = 0;
    for (int j = 0; j < count; ++j) {
      const int c = classify(u, entries[static_cast<std::size_t>(j)]);
      found[static_cast<std::size_t>(r * TableCapacity + j)] = static_cast<std::uint8_t>(c);
      exactCount += c == 1;
      partCount += c == 2;
      has |= static_cast<std::uint8_t>(c);
    }
    rootHas[static_cast<std::size_t>(r)] = has;
  }

  // The texts, each once: the headers, the root names and the entry names,
  // every one with its leading space. The buffer is complete before any line
  // views it.
  const std::string& exactHeader = SolveHeader(kind, true, exactCount, partCount, language);
  const std::string& partHeader = SolveHeader(kind, false, exactCount, partCount, language);
  std::size_t total = exactHeader.size() + partHeader.size();
  for (int r = 1; r <= 12; ++r) total += 1 + noteName(names, r).size();
  for (int j = 0; j < count; ++j) total += 1 + table.Entries[static_cast<std::size_t>(j)].Name.size();

  auto texts = std::make_shared<std::string>();
  std::string& buf = *texts;
  buf.reserve(total);
  buf += exactHeader;
  buf += partHeader;
  std::array<std::size_t, 13> rootAt{};  // start of root r's text; rootAt[12] = end
  for (int r = 1; r <= 12; ++r) {
    rootAt[static_cast<std::size_t>(r - 1)] = buf.size();
    buf += ' ';
    buf += noteName(names, r);
  }
  rootAt[12] = buf.size();
  std::array<std::uint32_t, TableCapacity + 1> entryAt{};
  for (int j = 0; j < count; ++j) {
    entryAt[static_cast<std::size_t>(j)] = static_cast<std::uint32_t>(buf.size());
    buf += ' ';
    buf += table.Entries[static_cast<std::size_t>(j)].Name;
  }
  entryAt[static_cast<std::size_t>(count)] = static_cast<std::uint32_t>(buf.size());

  const char* base = buf.data();
  auto view = [base](std::size_t from, std::size_t to) { return SolveText(base + from, to - from); };
  const SolveText exactText = view(0, exactHeader.size());
  const SolveText partText = view(exactHeader.size(), exactHeader.size() + partHeader.size());

  std::size_t rootLines = 0;
  for (std::uint8_t has : rootHas) rootLines += (has & 1u) + ((has >> 1) & 1u);
  SolveTree tree;
  tree.lines_.resize(2 + exactCount + partCount + rootLines);
  SolveLine* out = tree.lines_.data();
  auto addList = [&](int wanted) {
    for (int r = 0; r < 12; ++r) {
      if ((rootHas[static_cast<std::size_t>(r)] & wanted) == 0) continue;
      const auto ri = static_cast<std::size_t>(r);
      *out++ = {2, view(rootAt[ri], rootAt[ri + 1])};
      const std::uint8_t* row = &found[static_cast<std::size_t>(r * TableCapacity)];
      for (int j = 0; j < count; ++j) {
        if (row[j] != wanted) continue;
        const auto ji = static_cast<std::size_t>(j);
        *out++ = {3, view(entryAt[ji], entryAt[ji + 1])};
      }
    }
  };

  *out++ = {1, exactText};
  addList(1);
  *out++ = {1, partText};
  addList(2);
  tree.texts_ = std::move(texts);
  return tree;
}

std::string SolvePath(const SolveTree& tree, std::size_t index) {
  if (index >= tree.size()) return {};
  // Each ancestor is the nearest preceding line of a lower level.
  std::array<SolveText, 3> parts;
  int n = 0;
  int level = tree[index].Level;
  parts[static_cast<std::size_t>(n++)] = tree[index].Text;
  for (std::size_t i = index; i-- > 0 && level > 1 && n < 3;) {
    if (tree[i].Level < level) {
      parts[static_cast<std::size_t>(n++)] = tree[i].Text;
      level = tree[i].Level;
    }
  }
  std::string path;
  for (int k = n; k-- > 0;) {
    path += parts[static_cast<std::size_t>(k)];
    if (k > 0) path += SolvePathSeparator;
  }
  return path;
}

std::string SolveTreeToText(const SolveTree& tree) {
  std::size_t total = 0;
  for (const SolveLine& line : tree) total += static_cast<std::size_t>(line.Level - 1) + line.Text.size() + 2;
  std::string out;
  out.reserve(total);
  for (const SolveLine& line : tree) {
    if (line.Level > 1) out.append(static_cast<std::size_t>(line.Level - 1), '\t');
    out += line.Text;
    out += "\r\n";
  }
  return out;
}

}  // namespace tonalix
