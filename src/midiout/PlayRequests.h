#pragma once
// Playback as the windows ask for it. A request while a playback runs is
// ignored; a failure is reported by the device (the error box).

namespace tonalix {

class PlayRequests {
 public:
  virtual ~PlayRequests() = default;
  // Plays the keyboard's group (key mode and lit keys).
  virtual void PlayKeyboard() = 0;
  // Plays the memory in the current play order.
  virtual void PlayMemory() = 0;
  // Ends whatever plays (the program's end).
  virtual void Shutdown() = 0;
};

}  // namespace tonalix
