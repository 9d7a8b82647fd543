/*
 * Runs one playback at a time on the synthesizer, the MIDI output or both. Start builds the file's
 * bytes, picks the outputs and sets the busy flag; the schedule goes to the ports at once, the
 * bytes to the player directly or later through OnPlayerLoaded. Poll watches both and calls Finish
 * when neither has work left. Note reports from either side meet in OnNote, which keeps the
 * sounding keys, and a generation count drops late reports of the synthesizer.
 */
#include "midiout/PlaybackController.h"

#include <QMetaObject>

#include <algorithm>
#include <utility>

#include "midiout/MidiSchedule.h"
#include "midiout/MidiWriter.h"
#include "midiout/SaveCommands.h"
#include "midiport/OwnPorts.h"
#include "model/MidiRouting.h"

namespace tonalix {
namespace {

// Error texts are ASCII around file and port names, which are the system's
// own bytes, not Windows-1252 like the database texts.
QString ErrorText(const std::string& text) { return QString::fromLocal8Bit(text); }

}  // namespace

PlaybackController::PlaybackController(AppState& state, SequencerPlayer& player, OwnPorts* ports, QObject* parent)
    : QObject(parent), state_(state), player_(player), ports_(ports) {
  poll_.setInterval(10);
  connect(&poll_, &QTimer::timeout, this, &PlaybackController::Poll);
  connect(&player_, &SequencerPlayer::loaded, this, &PlaybackController::OnPlayerLoaded);
  if (ports_ != nullptr) {
    connect(ports_, &OwnPorts::sent, this, [this](quint32 m, int group) {
      // When the synthesizer plays too, its reports alone are used; otherwise each note would be
      // counted twice.
      if (midiOut_ && !internal_) OnNote(m, group);
    });
  }
  // The synthesizer's reports come on its player's thread; each is handed to
  // this thread, where it counts only for the playback it belongs to.
  player_.SetNoteListener([this](std::uint32_t m) {
    // Read on the player's thread at the moment of the report, hence the atomic. By the time the
    // queued call runs, the playback may have ended and the count moved on.
    const unsigned generation = generation_.load();
    QMetaObject::invokeMethod(this, [this, m, generation] { OnSynthNote(m, generation); }, Qt::QueuedConnection);
  });
}

PlaybackController::~PlaybackController() {
  Shutdown();
  // The listener captures `this`, so it must be gone before the object is.
  player_.SetNoteListener(nullptr);
}

void PlaybackController::PlayKeyboard() {
  if (state_.PlaybackBusy) return;
  Start({KeyboardGroup(state_)}, {0});
}

void PlaybackController::PlayMemory() {
  if (state_.PlaybackBusy) return;
  // Filters the play order just as PlayOrderGroups does, so that index i here and group i there
  // mean the same step: "131" gives slots 1, 3, 1.
  std::vector<int> slotOfGroup;
  for (char c : state_.PlayOrder)
    if (c >= '1' && c <= '8') slotOfGroup.push_back(c - '0');
  Start(PlayOrderGroups(state_), slotOfGroup);
}

bool PlaybackController::IsBusy() const { return state_.PlaybackBusy; }

void PlaybackController::SetPollInterval(int milliseconds) { poll_.setInterval(milliseconds); }

void PlaybackController::Start(const std::vector<NoteGroup>& groups, const std::vector<int>& slotOfGroup) {
  // The current instrument and octave apply, as they are at the request.
  std::vector<std::uint8_t> midi = BuildMidiFile(groups, state_.MidiInstrument, state_.MidiOctave);
  // The same clamp as in MidiNoteNumber, so that OnNote can turn note numbers back into keys.
  octave_ = std::clamp<int>(state_.MidiOctave, 1, 5);
  slots_ = slotOfGroup;
  ++generation_;
  ClearSounding();

  // Where it goes. Without any MIDI service the internal synthesizer plays
  // whatever was chosen (the options page says why).
  const bool outWanted = ports_ != nullptr && PlaysToMidiOutput(state_.PlayThrough);
  midiOut_ = outWanted && ports_->HasService();
  internal_ = PlaysInternally(state_.PlayThrough) || (outWanted && !midiOut_);
  if (midiOut_ && state_.MidiOutPort != NoMidiPort && !state_.MidiOutPort.empty()) {
    // The port chosen may have come back since the last check.
    ports_->ChooseDestination(state_.MidiOutPort);
    if (!ports_->IsDestinationConnected(state_.MidiOutPort)) {
      midiOut_ = false;
      const std::string port = state_.MidiOutPort.substr(5);
      emit failed(ErrorText(state_.Language == LanguageEnglish
                                ? "The MIDI output port \"" + port +
                                      "\" cannot be reached: it is not there (or no longer). Choose another one in "
                                      "the options, or connect Tonalix's port \"out\" in a patchbay."
                                : "Der MIDI-Ausgang \"" + port +
                                      "\" ist nicht erreichbar: es gibt ihn nicht (mehr). Bitte in den Einstellungen "
                                      "einen anderen wählen oder Tonalix' Anschluss \"out\" in einem Patchbay "
                                      "verbinden."));
      // Leaves before the busy flag is set, so the next request is accepted. With the synthesizer
      // chosen as well, the playback goes on there alone.
      if (!internal_) return;
    }
  }

  std::vector<TimedMessage> schedule;
  noteOnGroups_.clear();
  synthNoteOns_ = 0;
  if (auto parsed = ScheduleFromMidiFile(midi)) {
    schedule = std::move(*parsed);
    AssignGroups(schedule, NotesPerGroup(groups));
    // The synthesizer reports bare messages without a group. OnSynthNote counts its note-ons and
    // looks up the group here by position.
    for (const TimedMessage& m : schedule)
      if ((m.Message & 0xF0u) == 0x90u && ((m.Message >> 16) & 0x7Fu) > 0) noteOnGroups_.push_back(m.Group);
    MoveToChannel(schedule, state_.MidiOutChannel);
  }

  // Busy from here on, so that a second request is ignored while this one
  // waits for the player.
  state_.PlaybackBusy = true;
  synthStarted_ = false;
  if (midiOut_) {
    ports_->Play(schedule);
    poll_.start();
  }
  if (!internal_) return;
  midi_ = std::move(midi);
  if (player_.PrepareForPlay()) {
    OpenAndPlay();
  } else {
    waitingForPlayer_ = true;
  }
}

void PlaybackController::OnPlayerLoaded() {
  // The player may report loading when no request waits, for instance after Stop dropped it.
  if (!waitingForPlayer_) return;
  waitingForPlayer_ = false;
  OpenAndPlay();
}

void PlaybackController::OpenAndPlay() {
  if (auto error = player_.Open(std::exchange(midi_, {}), state_.Language)) {
    internal_ = false;
    // With a MIDI output running, the flag stays set and the timer, already started, ends the
    // playback. Without one no timer runs, so the flag is cleared here.
    if (!midiOut_) state_.PlaybackBusy = false;
    emit failed(ErrorText(*error));
    return;
  }
  player_.Play();
  synthStarted_ = true;
  poll_.start();
}

void PlaybackController::Poll() {
  const bool synthDone = !internal_ || (synthStarted_ && !player_.IsPlaying());
  const bool outDone = !midiOut_ || !ports_->Playing();
  // A request still waiting for the player keeps the playback alive, even if the MIDI output has
  // already played everything.
  if (waitingForPlayer_ || !synthDone || !outDone) return;
  Finish();
  emit finished();
}

void PlaybackController::Finish() {
  poll_.stop();
  if (internal_) {
    player_.Stop();
    player_.Close();
  }
  if (midiOut_ && ports_ != nullptr) ports_->Stop();
  // Cleared only now, since the steps above use these flags to stop just the outputs in use.
  internal_ = midiOut_ = synthStarted_ = false;
  state_.PlaybackBusy = false;
  // Must come before the sounding keys are cleared for good: reports still queued now carry an old
  // number and cannot light a key again.
  ++generation_;
  ClearSounding();
}

void PlaybackController::Stop() {
  if (waitingForPlayer_) {
    // Nothing plays yet in the synthesizer: the request is dropped.
    waitingForPlayer_ = false;
    midi_.clear();
    // Finish then leaves the player alone and stops only the MIDI output, if it plays.
    internal_ = false;
  }
  if (state_.PlaybackBusy) Finish();
}

void PlaybackController::Shutdown() {
  Stop();
  if (ports_ != nullptr) ports_->AllNotesOff();
}

// --- the keys sounding --------------------------------------------------

void PlaybackController::OnSynthNote(std::uint32_t message, unsigned generation) {
  if (generation != generation_.load() || !internal_) return;
  int group = -1;
  if ((message & 0xF0u) == 0x90u && ((message >> 16) & 0x7Fu) > 0) {
    if (synthNoteOns_ < noteOnGroups_.size()) group = noteOnGroups_[synthNoteOns_];
    ++synthNoteOns_;
  }
  OnNote(message, group);
}

void PlaybackController::OnNote(std::uint32_t message, int group) {
  const unsigned note = (message >> 8) & 0x7Fu;
  const bool on = (message & 0xF0u) == 0x90u && ((message >> 16) & 0x7Fu) > 0;
  if (on) {
    // A count, not a flag: a note started twice stays lit until its second note-off.
    ++notesOn_[note];
    if (group >= 0 && static_cast<std::size_t>(group) < slots_.size()) playingSlot_ = slots_[static_cast<std::size_t>(group)];
  } else if (notesOn_[note] > 0) {
    --notesOn_[note];
  }
  // The inverse of MidiNoteNumber: at octave 3 the offset is 59, so note 60 is key 1.
  const int key = static_cast<int>(note) - (12 * octave_ + 23);
  if (key < 1 || key > KeyboardKeys) {
    // No key changes for a note outside the keyboard, but its note-on may have moved the slot.
    if (on) emit soundingChanged(sounding_, playingSlot_);
    return;
  }
  sounding_[static_cast<std::size_t>(key - 1)] = notesOn_[note] > 0 ? '1' : '0';
  emit soundingChanged(sounding_, playingSlot_);
}

void PlaybackController::ClearSounding() {
  notesOn_.fill(0);
  // Compared before the reset, so that listeners hear nothing when no key was lit and no slot
  // played.
  const bool changed = sounding_.find('1') != std::string::npos || playingSlot_ != 0;
  sounding_ = std::string(KeyboardKeys, '0');
  playingSlot_ = 0;
  if (changed) emit soundingChanged(sounding_, playingSlot_);
}

}  // namespace tonalix
