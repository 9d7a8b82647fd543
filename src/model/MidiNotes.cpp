/*
 * Turns packed MIDI messages into edits of the '0'/'1' pattern in PressedKeys. HandleMidiMessage
 * drops the channel bits and hands notes to NoteMessage and the pedal to PedalMessage. The two
 * work together through the flags in MidiKeyboardState: a key released under the pedal is marked
 * Sustained, and the pedal going up darkens the marked keys. LitBySwitch records which lit keys
 * ReleaseMidiKeys may darken when the input goes away.
 */
#include "model/MidiNotes.h"

#include <cstddef>
#include <string>

namespace tonalix {

namespace {

constexpr std::uint8_t NoteOff = 0x80;
constexpr std::uint8_t NoteOn = 0x90;
constexpr std::uint8_t ControlChange = 0xB0;

// MIDI input writes keys 1 to 36 only; a shorter pattern (a hand-edited
// memory slot, say) is padded so that every key can be written.
char& KeyAt(AppState& s, int key) {
  if (s.PressedKeys.size() < static_cast<std::size_t>(KeyboardKeys))
    s.PressedKeys.resize(static_cast<std::size_t>(KeyboardKeys), '0');
  return s.PressedKeys[static_cast<std::size_t>(key - 1)];
}

bool IsToggle(const AppState& s) { return s.MidiInMode == static_cast<std::uint8_t>(MidiInputMode::Toggle); }

bool NoteMessage(AppState& s, MidiKeyboardState& kb, int note, bool pressed) {
  const int key = note - MidiKeyNoteOffset;
  if (key <= 0 || key > KeyboardKeys) return false;
  const auto i = static_cast<std::size_t>(key - 1);
  // Recorded before the mode is looked at, so Held is right in Toggle mode too and still holds if
  // the mode changes while a key is down.
  kb.Held[i] = pressed;
  if (IsToggle(s)) {
    if (pressed) {
      char& k = KeyAt(s, key);
      k = k == '0' ? '1' : '0';
      s.PatternFromSelection = false;
      kb.LitBySwitch[i] = false;  // the key is the player's toggle now
    }
    return true;
  }
  if (pressed) {
    KeyAt(s, key) = '1';
    kb.Sustained[i] = false;
    kb.LitBySwitch[i] = true;
  } else if (kb.PedalDown) {
    kb.Sustained[i] = true;  // stays lit until the pedal goes up
  } else {
    KeyAt(s, key) = '0';
    kb.LitBySwitch[i] = false;
  }
  s.PatternFromSelection = false;
  return true;
}

bool PedalMessage(AppState& s, MidiKeyboardState& kb, std::uint8_t value) {
  const bool down = value >= 64;
  // Only crossing the threshold counts: a pedal sending 70, 90, 127 goes down once, and the
  // repeats end here.
  if (down == kb.PedalDown) return false;
  kb.PedalDown = down;
  if (down) return false;
  bool any = false;
  for (int key = 1; key <= KeyboardKeys; ++key) {
    const auto i = static_cast<std::size_t>(key - 1);
    if (!kb.Sustained[i]) continue;
    kb.Sustained[i] = false;
    // The mark is already cleared at this point, so a key left lit here, because it is held or the
    // mode is Toggle, is not darkened by a later pedal release.
    if (IsToggle(s) || kb.Held[i]) continue;
    KeyAt(s, key) = '0';
    kb.LitBySwitch[i] = false;
    any = true;
  }
  if (any) s.PatternFromSelection = false;
  return any;
}

}  // namespace

bool HandleMidiMessage(AppState& s, MidiKeyboardState& keyboard, std::uint32_t message) {
  const auto status = static_cast<std::uint8_t>(message & 0xFF);
  const auto data1 = static_cast<std::uint8_t>(message >> 8 & 0x7F);
  const auto data2 = static_cast<std::uint8_t>(message >> 16 & 0x7F);
  switch (status & 0xF0) {
    case NoteOn:
      return NoteMessage(s, keyboard, data1, data2 > 0);
    case NoteOff:
      return NoteMessage(s, keyboard, data1, false);
    case ControlChange:
      if (data1 == SustainPedalController) return PedalMessage(s, keyboard, data2);
      return false;
    default:
      return false;
  }
}

bool ReleaseMidiKeys(AppState& s, MidiKeyboardState& keyboard) {
  bool any = false;
  for (int key = 1; key <= KeyboardKeys; ++key) {
    if (!keyboard.LitBySwitch[static_cast<std::size_t>(key - 1)]) continue;
    // The size test must come first, as it guards the index. Keys that are already dark are passed
    // over, so the result is true only when a lit key changed.
    if (static_cast<std::size_t>(key) > s.PressedKeys.size() || s.PressedKeys[static_cast<std::size_t>(key - 1)] == '0')
      continue;
    KeyAt(s, key) = '0';
    any = true;
  }
  if (any) s.PatternFromSelection = false;
  keyboard = MidiKeyboardState{};
  return any;
}

void DarkenAllKeys(AppState& s, MidiKeyboardState& keyboard) {
  // Held and PedalDown are kept, because this call does not lift the player's fingers or foot;
  // later releases still find the right state.
  s.PressedKeys = std::string(static_cast<std::size_t>(KeyboardKeys), '0');
  keyboard.Sustained.fill(false);
  keyboard.LitBySwitch.fill(false);
}

}  // namespace tonalix
