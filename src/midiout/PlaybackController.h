#pragma once
// A play request: the notes are made into a Standard MIDI File in memory and
// go where the user chose ("Play through"): to the internal synthesizer
// (FluidSynth plays the file's bytes, no file is written anywhere), to the
// program's MIDI output port (the same file's messages at the same times,
// on the channel chosen), or to both. The end is found by a timer that
// polls both, so every window keeps working during a playback;
// `PlaybackBusy` only keeps a second playback from starting.
// A request made while the SoundFont still loads (or while the audio outputs
// are tried again) is busy from the moment it is made and plays as soon as
// the player reports that it has loaded; nothing waits in the meantime (the
// MIDI output starts at once).
//
// While a playback sounds, the keys sounding now are announced
// (`soundingChanged`), from what the synthesizer is handed as it plays or,
// without it, from what the MIDI output sent.

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "midiout/NoteGroup.h"
#include "midiout/PlayRequests.h"
#include "midiout/SequencerPlayer.h"
#include "model/AppState.h"
#include "model/KeyPattern.h"

namespace tonalix {

class OwnPorts;

class PlaybackController : public QObject, public PlayRequests {
  Q_OBJECT

 public:
  // `ports` may be null: every Play then goes to the internal synthesizer.
  PlaybackController(AppState& state, SequencerPlayer& player, OwnPorts* ports = nullptr, QObject* parent = nullptr);
  ~PlaybackController() override;

  // Plays the keyboard's group (key mode and lit keys).
  void PlayKeyboard() override;
  // Plays the memory in the current play order.
  void PlayMemory() override;
  // True while a playback runs (the state's PlaybackBusy).
  bool IsBusy() const;
  // Ends a running playback: stops the player, releases every note the MIDI
  // output still holds and clears the flag. At program end also "all notes
  // off" on the output.
  void Shutdown() override;
  // Ends a running playback (the notes still sounding are released); the
  // output stays ready.
  void Stop();

  // How often the sequencer is asked whether it still plays (default 10 ms).
  void SetPollInterval(int milliseconds);

  // The keys sounding now (keys 1..36 of the keyboard) and the memory slot
  // (1..8) whose step plays, 0 for none.
  const KeyPattern& SoundingKeys() const { return sounding_; }
  int PlayingSlot() const { return playingSlot_; }

 signals:
  // A request failed; `message` is the text for the error box.
  void failed(const QString& message);
  // A playback has ended.
  void finished();
  // The keys sounding now changed (also to none at the end).
  void soundingChanged(const tonalix::KeyPattern& keys, int slot);

 private:
  void Start(const std::vector<NoteGroup>& groups, const std::vector<int>& slotOfGroup);
  void OpenAndPlay();
  void OnPlayerLoaded();
  void Poll();
  void Finish();
  void OnNote(std::uint32_t message, int group);
  void OnSynthNote(std::uint32_t message, unsigned generation);
  void ClearSounding();

  AppState& state_;
  SequencerPlayer& player_;
  OwnPorts* ports_;
  QTimer poll_;
  std::vector<std::uint8_t> midi_;  // the request that waits for the player
  bool waitingForPlayer_ = false;   // a request waits for the player's loading
  bool internal_ = false;           // this playback sounds in the synthesizer
  bool midiOut_ = false;            // and goes to the MIDI output
  bool synthStarted_ = false;

  // The keys sounding: per note number how often it is on.
  int octave_ = 3;
  std::array<std::uint8_t, 128> notesOn_{};
  std::vector<int> slots_;          // per group: the memory slot, 0 for none
  std::vector<int> noteOnGroups_;   // the group of the k-th note-on
  std::size_t synthNoteOns_ = 0;
  std::atomic<unsigned> generation_{0};         // drops the reports of a finished playback
  KeyPattern sounding_ = std::string(KeyboardKeys, '0');
  int playingSlot_ = 0;
};

}  // namespace tonalix
