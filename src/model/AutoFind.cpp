#include "model/AutoFind.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "model/PitchMask.h"

namespace tonalix {

namespace {
constexpr std::size_t AutoFindMaxLength = 255;
}  // namespace

// Runs after every key change, MIDI notes included, so it is one plain pass:
// pitch classes as 12-bit masks, the text collected in a buffer on the stack
// and turned into the one output string at the end.
std::string AutoFindChord(const KeyPattern& pressedKeys, const Table& chords,
                          const NoteNameTable& names) {
  const PitchMask lit = foldKeyboard(pressedKeys);
  // Nothing lit matches nothing: entries without keys are skipped.
  if (lit == 0) return {};

  // The lit keys moved down to each of the twelve roots, as a 4096-bit set:
  // an entry matches at some root exactly when its own mask is in the set.
  // Only those entries (index and mask) go on to the root-major loop below.
  std::uint64_t rotations[4096 / 64] = {};
  for (int r = 0; r < 12; ++r) {
    const PitchMask u = rotateDown(lit, r);
    rotations[u >> 6] |= std::uint64_t{1} << (u & 63);
  }
  const int count = chords.validCount();
  std::uint8_t index[TableCapacity];
  PitchMask mask[TableCapacity];
  int matches = 0;
  for (int j = 0; j < count; ++j) {
    const PitchMask e = chords.Entries[static_cast<std::size_t>(j)].Keys.mask();
    if (((rotations[e >> 6] >> (e & 63)) & 1) == 0) continue;
    index[matches] = static_cast<std::uint8_t>(j);
    mask[matches] = e;
    ++matches;
  }
  if (matches == 0) return {};

  char buf[AutoFindMaxLength];
  std::size_t len = 0;
  auto append = [&](const char* s, std::size_t n) {
    const std::size_t k = std::min(n, AutoFindMaxLength - len);
    std::memcpy(buf + len, s, k);
    len += k;
  };

  // The entry at root r equals the lit keys exactly when the entry at its own
  // root equals the lit keys moved down by r - 1.
  for (int r = 0; r < 12; ++r) {
    const PitchMask u = rotateDown(lit, r);
    for (int c = 0; c < matches; ++c) {
      if (mask[c] != u) continue;
      if (len > 0) append(" / ", 3);
      const std::string& note = names[static_cast<std::size_t>(r)];
      append(note.data(), note.size());
      append(" ", 1);
      const std::string& name = chords.Entries[index[c]].Name;
      append(name.data(), name.size());
      if (len == AutoFindMaxLength) return std::string(buf, len);
    }
  }
  return std::string(buf, len);
}

}  // namespace tonalix
