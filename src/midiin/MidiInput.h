#pragma once
// The MIDI input's steps in the life of the program, on the application
// state and the device handed in at start-up: open at the first activation
// when the mode is not Off, the steps after the options dialog, the close at
// the end. A failed open is silent in the windows; it writes one line to the
// standard error stream saying what was tried.

#include "midiin/MidiInDevice.h"
#include "model/AppState.h"

namespace tonalix {

// Opens device number 0 and starts input; MidiInOpen := whether that
// succeeded. The mode is not touched.
void OpenMidiInDevice(AppState& s, MidiInDevice& device);
// Stops input and closes the device when it is open; MidiInOpen := false.
void CloseMidiInDevice(AppState& s, MidiInDevice& device);

// First activation: opens the device when MidiInMode is not Off, else marks
// it closed.
void OpenMidiInPerMode(AppState& s, MidiInDevice& device);

// After the options dialog closed (OK or Cancel alike), in this order: open
// device and mode Off -> close it; not open and mode not Off -> open it (so
// a device that failed before is tried again); open and mode Switch -> all
// 36 keys dark. The caller refreshes the display afterwards.
void MidiInAfterOptions(AppState& s, MidiInDevice& device);

}  // namespace tonalix
