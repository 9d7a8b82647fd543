#pragma once
// The unit of every MIDI and pattern export and of playback: one key pattern
// in the keyboard frame with the key mode that lays its notes out in time.

#include <cstdint>

#include "model/AppState.h"
#include "model/KeyPattern.h"

namespace tonalix {

struct NoteGroup {
  std::uint8_t Mode = ChordMode;  // ChordMode or ScaleMode
  KeyPattern Keys;                // key k (1..36) sounds when character k is '1'
  bool operator==(const NoteGroup&) const = default;
};

}  // namespace tonalix
