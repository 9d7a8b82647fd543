#pragma once
// A play request: the notes are made into a Standard MIDI File in memory and
// handed to the sequencer, so no file is written anywhere. The end is found
// by a timer that polls the sequencer, so every window keeps working during
// a playback; `PlaybackBusy` only keeps a second playback from starting.
// A request made while the SoundFont still loads (or while the audio outputs
// are tried again) is busy from the moment it is made and plays as soon as
// the player reports that it has loaded; nothing waits in the meantime.

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <vector>

#include "midiout/NoteGroup.h"
#include "midiout/PlayRequests.h"
#include "midiout/SequencerPlayer.h"
#include "model/AppState.h"

namespace tonalix {

class PlaybackController : public QObject, public PlayRequests {
  Q_OBJECT

 public:
  PlaybackController(AppState& state, SequencerPlayer& player, QObject* parent = nullptr);
  ~PlaybackController() override;

  // Plays the keyboard's group (key mode and lit keys).
  void PlayKeyboard() override;
  // Plays the memory in the current play order.
  void PlayMemory() override;
  // True while a playback runs (the state's PlaybackBusy).
  bool IsBusy() const;
  // Ends a running playback: stops the player and clears the flag. Called at
  // program end.
  void Shutdown() override;

  // How often the sequencer is asked whether it still plays (default 10 ms).
  void SetPollInterval(int milliseconds);

 signals:
  // A request failed; `message` is the text for the error box.
  void failed(const QString& message);
  // A playback has ended.
  void finished();

 private:
  void Start(const std::vector<NoteGroup>& groups);
  void OpenAndPlay();
  void OnPlayerLoaded();
  void Poll();
  void Finish();

  AppState& state_;
  SequencerPlayer& player_;
  QTimer poll_;
  std::vector<std::uint8_t> midi_;  // the request that waits for the player
  bool waitingForPlayer_ = false;  // a request waits for the player's loading
};

}  // namespace tonalix
