#pragma once
// The program's parts for one run, made and taken down in a fixed order:
// the devices first (the synthesizer player, the MIDI input), then the
// session that refers to neither, then what refers to the session (the
// playback controller, the main window with its tool windows and dialogs).
// They go in the reverse order, so nothing outlives what it refers to.

#include <string>

#include "midiin/MidiInDevice.h"
#include "midiout/PlaybackController.h"
#include "midiout/SequencerPlayer.h"
#include "ui/main/MainWindow.h"
#include "ui/main/Session.h"

namespace tonalix::app {

class Program {
 public:
  // `programDir`: the program folder as the file system's bytes;
  // `dataFile` the data file the user named (empty for the usual one), which
  // may not exist yet (`newDataFile`).
  explicit Program(const std::string& programDir, const std::string& dataFile = {}, bool newDataFile = false);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  ui::MainWindow& Main() { return main_; }
  ui::Session& Session() { return session_; }
  SequencerPlayer& Player() { return player_; }
  PlaybackController& Playback() { return playback_; }

 private:
  SequencerPlayer player_;
  // Opened at the first activation when its mode is not Off.
  MidiInDevice midiIn_;
  ui::Session session_;
  PlaybackController playback_;
  ui::MainWindow main_;
};

}  // namespace tonalix::app
