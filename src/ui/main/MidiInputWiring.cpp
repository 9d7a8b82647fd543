/*
 * Hands the session's state to the device functions for opening, options and close, and skips the
 * device calls when the pointer is null.
 */
#include "ui/main/MidiInputWiring.h"

#include "midiin/MidiInDevice.h"
#include "midiin/MidiInput.h"

namespace tonalix::ui {

MidiInputWiring::MidiInputWiring(SessionState& session, MidiInDevice* device) : session_(session), device_(device) {
  // The callback captures this, so the destructor must detach before the object is gone.
  if (device_ != nullptr) device_->Attach(session_.State(), [this] { session_.LitKeysChanged(); });
}

MidiInputWiring::~MidiInputWiring() {
  if (device_ != nullptr) device_->Detach();
}

void MidiInputWiring::OpenPerMode() {
  if (device_ != nullptr)
    OpenMidiInPerMode(session_.State(), *device_);
  else
    session_.State().MidiInOpen = false;
}

void MidiInputWiring::AfterOptions() {
  if (device_ != nullptr) MidiInAfterOptions(session_.State(), *device_);
}

void MidiInputWiring::Close() {
  if (device_ != nullptr) CloseMidiInDevice(session_.State(), *device_);
}

}  // namespace tonalix::ui
