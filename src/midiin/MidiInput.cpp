#include "midiin/MidiInput.h"

#include <cstdio>

#include "model/MidiNotes.h"

namespace tonalix {

namespace {
bool ModeOff(const AppState& s) { return s.MidiInMode == static_cast<std::uint8_t>(MidiInputMode::Off); }
}  // namespace

void OpenMidiInDevice(AppState& s, MidiInDevice& device) {
  s.MidiInOpen = device.Open();
  if (!s.MidiInOpen) {
    // For whoever runs the program from a terminal; the windows stay silent.
    std::fprintf(stderr, "Tonalix: no MIDI input opened (%s)\n", device.LastAttempt().c_str());
    std::fflush(stderr);
  }
}

void CloseMidiInDevice(AppState& s, MidiInDevice& device) {
  device.Close();  // also ends the hot-plug check of a device that never opened
  s.MidiInOpen = false;
}

void OpenMidiInPerMode(AppState& s, MidiInDevice& device) {
  if (!ModeOff(s))
    OpenMidiInDevice(s, device);
  else
    s.MidiInOpen = false;
}

void MidiInAfterOptions(AppState& s, MidiInDevice& device) {
  // Closing a device that is not open changes nothing but ends its hot-plug
  // check, which a failed open leaves running.
  if (ModeOff(s)) CloseMidiInDevice(s, device);
  // Another input port was chosen: the one open is let go.
  if (s.MidiInOpen && device.ChoiceChanged()) CloseMidiInDevice(s, device);
  if (!s.MidiInOpen && !ModeOff(s)) OpenMidiInDevice(s, device);
  if (s.MidiInOpen && s.MidiInMode == static_cast<std::uint8_t>(MidiInputMode::Switch))
    DarkenAllKeys(s, device.Keyboard());
}

}  // namespace tonalix
