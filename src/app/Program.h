#pragma once
// The program's parts for one run, made and taken down in a fixed order:
// the devices first (the synthesizer player, the program's own MIDI ports,
// the MIDI input at them), then the session that refers to none of them,
// then what refers to the session (the playback controller, which decides
// where a Play goes, the main window with its tool windows and dialogs).
// They go in the reverse order, so nothing outlives what it refers to.

#include <functional>
#include <string>

#include "midiin/MidiInDevice.h"
#include "midiout/PlaybackController.h"
#include "midiout/SequencerPlayer.h"
#include "midiport/OwnPorts.h"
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

  // The main window's tool windows and dialogs (MainWindow::CreateWindows),
  // then the options dialog's MIDI page.
  void CreateWindows(const std::function<void(int)>& windowCreated = {});
  // Makes the program's own MIDI ports (once the windows are on the
  // screen; the MIDI input makes them at the first activation already when
  // its mode asks for it).
  void StartPorts();

  ui::MainWindow& Main() { return main_; }
  ui::Session& Session() { return session_; }
  SequencerPlayer& Player() { return player_; }
  PlaybackController& Playback() { return playback_; }
  OwnPorts& Ports() { return ports_; }

 private:
  // The MIDI output's choices of the state onto the ports (at start and
  // after the options dialog).
  void ApplyMidiPorts();

  SequencerPlayer player_;
  // "in" and "out" exist from here to the end.
  OwnPorts ports_;
  // Opened at the first activation when its mode is not Off.
  MidiInDevice midiIn_;
  ui::Session session_;
  PlaybackController playback_;
  ui::MainWindow main_;
};

}  // namespace tonalix::app
