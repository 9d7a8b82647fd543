#pragma once
// Pitch-class sets as 12-bit masks: bit c is pitch class c (0 = C ... 11 = B).
// The solve and auto-find passes compare these instead of texts.

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdint>
#include <string>

#include "model/KeyPattern.h"

namespace tonalix {

using PitchMask = std::uint16_t;

inline constexpr std::uint64_t byteswap64(std::uint64_t v) {
  std::uint64_t r = 0;
  for (int i = 0; i < 8; ++i) r = (r << 8) | ((v >> (8 * i)) & 0xFF);
  return r;
}
inline constexpr PitchMask AllPitchClasses = 0x0FFF;

// Bit k set for each of the eight bytes at p (byte k) that is '1'.
inline unsigned onesInWord(const char* p) {
  std::uint64_t x;
  std::memcpy(&x, p, sizeof x);
  if constexpr (std::endian::native != std::endian::little) x = byteswap64(x);
  // Bytes equal to '1' become zero; mark exactly those with their high bit.
  const std::uint64_t y = x ^ 0x3131313131313131ull;
  const std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
  const std::uint64_t zero = ~(((y & low7) + low7) | y | low7);
  // Gather the eight high bits into one byte.
  return static_cast<unsigned>(((zero >> 7) * 0x0102040810204080ull) >> 56);
}

// Positions 1..36 of a keyboard-frame pattern folded into pitch classes;
// positions beyond the end of the text are dark and beyond 36 are not read.
inline PitchMask foldKeyboard(const KeyPattern& keys) {
  const std::size_t n = std::min<std::size_t>(keys.size(), KeyboardKeys);
  const char* k = keys.data();
  std::uint64_t bits = 0;
  std::size_t i = 0;
  if (n == static_cast<std::size_t>(KeyboardKeys)) {
    for (; i < 32; i += 8) bits |= static_cast<std::uint64_t>(onesInWord(k + i)) << i;
  }
  for (; i < n; ++i) bits |= static_cast<std::uint64_t>(k[i] == '1') << i;
  return static_cast<PitchMask>((bits | (bits >> 12) | (bits >> 24)) & AllPitchClasses);
}

// An entry's 24-position pattern folded relative to its own root (bit 0 is
// the root). Only the first 24 characters are read and only '1' counts.
inline PitchMask foldEntry(const std::string& keys) {
  const std::size_t n = std::min<std::size_t>(keys.size(), EntryKeys);
  const char* k = keys.data();
  unsigned bits = 0;
  if (n == static_cast<std::size_t>(EntryKeys)) {
    bits = onesInWord(k) | (onesInWord(k + 8) << 8) | (onesInWord(k + 16) << 16);
  } else {
    for (std::size_t i = 0; i < n; ++i) bits |= static_cast<unsigned>(k[i] == '1') << i;
  }
  return static_cast<PitchMask>((bits | (bits >> 12)) & AllPitchClasses);
}

// The set moved up by `steps` semitones (0..11), wrapping within the octave.
inline PitchMask rotateUp(PitchMask m, int steps) {
  const unsigned v = m;
  return static_cast<PitchMask>(((v << steps) | (v >> (12 - steps))) & AllPitchClasses);
}

// The set moved down by `steps` semitones (0..11).
inline PitchMask rotateDown(PitchMask m, int steps) {
  const unsigned v = m;
  return static_cast<PitchMask>(((v >> steps) | (v << (12 - steps))) & AllPitchClasses);
}

inline PitchClassPattern toPitchClassPattern(PitchMask m) {
  PitchClassPattern p{};
  for (int c = 0; c < 12; ++c) p[static_cast<std::size_t>(c)] = (m >> c) & 1u;
  return p;
}

}  // namespace tonalix
