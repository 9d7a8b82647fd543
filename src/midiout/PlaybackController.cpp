#include "midiout/PlaybackController.h"

#include <utility>

#include "midiout/MidiWriter.h"
#include "midiout/SaveCommands.h"

namespace tonalix {
namespace {

// Error texts are ASCII around file names, which are the file system's own
// bytes (the locale's encoding), not Windows-1252 like the database texts.
QString ErrorText(const std::string& text) { return QString::fromLocal8Bit(text); }

}  // namespace

PlaybackController::PlaybackController(AppState& state, SequencerPlayer& player, QObject* parent)
    : QObject(parent), state_(state), player_(player) {
  poll_.setInterval(10);
  connect(&poll_, &QTimer::timeout, this, &PlaybackController::Poll);
  connect(&player_, &SequencerPlayer::loaded, this, &PlaybackController::OnPlayerLoaded);
}

PlaybackController::~PlaybackController() { Shutdown(); }

void PlaybackController::PlayKeyboard() {
  if (state_.PlaybackBusy) return;
  Start({KeyboardGroup(state_)});
}

void PlaybackController::PlayMemory() {
  if (state_.PlaybackBusy) return;
  Start(PlayOrderGroups(state_));
}

bool PlaybackController::IsBusy() const { return state_.PlaybackBusy; }

void PlaybackController::SetPollInterval(int milliseconds) { poll_.setInterval(milliseconds); }

void PlaybackController::Start(const std::vector<NoteGroup>& groups) {
  // The current instrument and octave apply, as they are at the request.
  midi_ = BuildMidiFile(groups, state_.MidiInstrument, state_.MidiOctave);
  // Busy from here on, so that a second request is ignored while this one
  // waits for the player.
  state_.PlaybackBusy = true;
  if (player_.PrepareForPlay()) {
    OpenAndPlay();
  } else {
    waitingForPlayer_ = true;
  }
}

void PlaybackController::OnPlayerLoaded() {
  if (!waitingForPlayer_) return;
  waitingForPlayer_ = false;
  OpenAndPlay();
}

void PlaybackController::OpenAndPlay() {
  if (auto error = player_.Open(std::exchange(midi_, {}))) {
    state_.PlaybackBusy = false;
    emit failed(ErrorText(*error));
    return;
  }
  player_.Play();
  poll_.start();
}

void PlaybackController::Poll() {
  if (player_.IsPlaying()) return;
  Finish();
  emit finished();
}

void PlaybackController::Finish() {
  poll_.stop();
  player_.Stop();
  player_.Close();
  state_.PlaybackBusy = false;
}

void PlaybackController::Shutdown() {
  if (waitingForPlayer_) {
    // Nothing plays yet: the request is dropped.
    waitingForPlayer_ = false;
    state_.PlaybackBusy = false;
    midi_.clear();
  } else if (state_.PlaybackBusy) {
    Finish();
  }
}

}  // namespace tonalix
