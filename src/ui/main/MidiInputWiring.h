#pragma once
// The MIDI input device wired to the session: each message it hands over
// runs refresh path 2; the main window opens it per mode at the first
// activation, applies the options dialog's mode and closes it at the close.
// Without a device the input stays closed whatever the mode.

#include "ui/frame/SessionState.h"

namespace tonalix {
class MidiInDevice;
}

namespace tonalix::ui {

class MidiInputWiring {
 public:
  MidiInputWiring(SessionState& session, MidiInDevice* device);
  // The device outlives the session; nothing may reach the state after this.
  ~MidiInputWiring();
  MidiInputWiring(const MidiInputWiring&) = delete;
  MidiInputWiring& operator=(const MidiInputWiring&) = delete;

  void OpenPerMode();
  void AfterOptions();
  void Close();

 private:
  SessionState& session_;
  MidiInDevice* device_;
};

}  // namespace tonalix::ui
