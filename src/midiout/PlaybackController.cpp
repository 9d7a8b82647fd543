#include "midiout/PlaybackController.h"

#include <cstdio>

#include "midiout/FileReplace.h"
#include "midiout/MidiWriter.h"
#include "midiout/SaveCommands.h"

namespace tonalix {
namespace {

// Texts below the windows are Windows-1252.
QString FromCp1252(const std::string& text) {
  static const char16_t High[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    out.append(b >= 0x80 && b <= 0x9F ? QChar(High[b - 0x80]) : QChar(char16_t(b)));
  }
  return out;
}

}  // namespace

PlaybackController::PlaybackController(AppState& state, SequencerPlayer& player, QObject* parent)
    : QObject(parent), state_(state), player_(player) {
  poll_.setInterval(10);
  connect(&poll_, &QTimer::timeout, this, &PlaybackController::Poll);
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
  const std::string& path = state_.TempFileName;
  // The file lives only for this playback: no need to force it to disk.
  if (auto error = ReplaceFile(path, BuildMidiFile(groups, state_.MidiInstrument, state_.MidiOctave),
                               /*sync=*/false)) {
    emit failed(FromCp1252(*error));
    return;
  }
  if (auto error = player_.Open(path)) {
    // The file stays until the next request overwrites it.
    tempFileLeft_ = true;
    emit failed(FromCp1252(*error));
    return;
  }
  tempFileLeft_ = false;
  state_.PlaybackBusy = true;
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
  std::remove(state_.TempFileName.c_str());  // a failure to delete is of no harm
}

void PlaybackController::Shutdown() {
  if (state_.PlaybackBusy) {
    Finish();
  } else if (tempFileLeft_) {
    std::remove(state_.TempFileName.c_str());
    tempFileLeft_ = false;
  }
}

}  // namespace tonalix
