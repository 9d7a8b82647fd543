#pragma once
// What one incoming MIDI short message does to the lit keys: note-ons (and
// note-offs) of notes 48 to 83 light, darken or flip keys 1 to 36 per the
// MIDI input mode, and the sustain pedal keeps released keys lit in Switch
// mode. Every function returns true when the lit keys are to be shown and
// auto-find run (refresh path 2), false when nothing is to be refreshed.

#include <array>
#include <cstdint>

#include "model/AppState.h"
#include "model/KeyPattern.h"

namespace tonalix {

// Note 48 (the C an octave below middle C) is key 1, note 83 is key 36.
inline constexpr int LowestMidiKeyNote = 48;
inline constexpr int MidiKeyNoteOffset = 47;
// Controller 64, the sustain (damper) pedal: values 64 to 127 mean down.
inline constexpr std::uint8_t SustainPedalController = 64;

// A short message packed as the input service delivers it: bits 0-7 the
// status byte, bits 8-15 the first data byte, bits 16-23 the second.
inline constexpr std::uint32_t PackShortMessage(std::uint8_t status, std::uint8_t data1,
                                                std::uint8_t data2 = 0) {
  return std::uint32_t{status} | std::uint32_t{data1} << 8 | std::uint32_t{data2} << 16;
}

// The player's keyboard as the input has seen it: which of the 36 keys are
// held down, which were released while the pedal was down (and so stay lit),
// the pedal, and which keys are lit because Switch mode keeps them lit (held
// or sustained; not a key flipped in Toggle mode). Not stored; forgotten when
// the device closes.
struct MidiKeyboardState {
  std::array<bool, KeyboardKeys> Held{};
  std::array<bool, KeyboardKeys> Sustained{};
  bool PedalDown = false;
  std::array<bool, KeyboardKeys> LitBySwitch{};
};

// Applies one short message to `s.PressedKeys` per `s.MidiInMode`:
// - note-on (0x90-0x9F, any channel) of note n in 48..83 edits key n - 47:
//   Toggle: velocity > 0 flips the key, velocity 0 changes nothing;
//   Switch: velocity > 0 lights it, velocity 0 darkens it (unless the pedal
//   is down, which keeps it lit until the pedal goes up);
//   a note-on of velocity > 0 clears PatternFromSelection, as does every
//   Switch-mode note-on; every one of them asks for a refresh, also a
//   velocity-0 note-on in Toggle mode;
// - note-off (0x80-0x8F) acts exactly like a note-on of velocity 0;
// - controller 64 (0xB0-0xBF) moves the pedal; the pedal going up in Switch
//   mode darkens the keys released meanwhile and not pressed again, with one
//   refresh when there were any;
// - everything else, and notes without a key, is dropped without effect.
// The selection is never touched and nothing is recomputed from it.
bool HandleMidiMessage(AppState& s, MidiKeyboardState& keyboard, std::uint32_t message);

// The input port closed or lost its source (unplugged, its sound server
// gone): no release will come for what the player held. The keys Switch mode
// keeps lit (LitBySwitch, whatever the mode is now) go dark; keys lit by hand
// or by the selection, and keys flipped in Toggle mode, stay. The keyboard
// state is forgotten. True when a key went dark (refresh path 2 is due).
bool ReleaseMidiKeys(AppState& s, MidiKeyboardState& keyboard);

// `s.PressedKeys` := 36 '0' characters (the steps after the options dialog,
// with the device open in Switch mode); keys kept lit by the pedal are
// forgotten with them.
void DarkenAllKeys(AppState& s, MidiKeyboardState& keyboard);

}  // namespace tonalix
