// MIDI input latency: from the moment a note-on leaves a JACK client to the
// keyboard's LEDs and the auto-find text being updated on the user-interface
// thread, as the main window's refresh path 2 does it. A private JACK server
// on its dummy backend runs with a 64-frame period at 48 kHz (1.3 ms); the
// user-interface thread sleeps in its event loop between notes, as it does
// while a player plays. Reported: median and 99th percentile over 1000 notes
// (the iteration time is the mean).

#include <benchmark/benchmark.h>
#include <rtmidi/RtMidi.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include <unistd.h>

#include "../tests/common/PrivateJackServer.h"
#include "Latencies.h"
#include "datafile/IniFile.h"
#include "datafile/Settings.h"
#include "midiin/MidiInDevice.h"
#include "midiin/MidiInput.h"
#include "model/AutoFind.h"
#include "ui/frame/Cp1252.h"
#include "ui/widgets/KeyboardWidget.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace tonalix;

// The software keyboard. RtMidi's JACK output frees its buffer before it
// closes its client, while a cycle may still read it: the port is closed
// first (later cycles leave the buffer alone) and the cycle under way is
// waited out.
struct Sender {
  Sender() { Out.openVirtualPort("out"); }
  ~Sender() {
    Out.closePort();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // libjack names a client's socket after the client, not the server.
  RtMidiOut Out{RtMidi::UNIX_JACK, "keyboard " + std::to_string(::getpid())};
};

void BM_NoteOnToKeyboardAndAutoFind(benchmark::State& state) {
  const std::string dir = (std::filesystem::temp_directory_path() / "tonalix-midiin-bench").string();
  std::filesystem::create_directories(dir);
  test::PrivateJackServer server(dir + "/jackd.log", {.NamePrefix = "tonalix-midiin-", .Sync = true});
  std::string why;
  if (!server.Start(64, why)) {
    state.SkipWithError(why.c_str());
    return;
  }

  AppState s;
  ReadChordsFromInifile(TIniFileExt(TONALIX_SOURCE_DIR "/data/tonalix.dat"), s);
  s.MidiInMode = static_cast<std::uint8_t>(MidiInputMode::Switch);

  ui::KeyboardWidget keyboard(3);
  QLabel autoFound;
  keyboard.show();
  autoFound.show();

  Clock::time_point shown;
  QEventLoop loop;
  MidiInDevice::Options o;
  o.Apis = {MidiInDevice::Api::Jack};
  o.ClientName = "Tonalix " + std::to_string(::getpid());
  MidiInDevice device(o);
  device.Attach(s, [&] {
    keyboard.setLeds(s.PressedKeys, s.BlinkPhase, s.LedColorOn, s.LedColorOff);
    autoFound.setText(ui::FromCp1252(AutoFindChord(s.PressedKeys, s.ActiveChords(), s.NoteNames)));
    shown = Clock::now();
    loop.quit();
  });

  Sender sender;
  RtMidiOut& out = sender.Out;
  OpenMidiInDevice(s, device);
  if (!s.MidiInOpen) {
    state.SkipWithError(("no MIDI input: " + device.LastAttempt()).c_str());
    return;
  }

  // A new connection carries messages from the server's next cycle on: the
  // notes start once a first message has come through.
  bool through = false;
  QObject::connect(&device, &MidiInDevice::messageHandled, [&] { through = true; });
  for (int tries = 0; !through && tries < 1000; ++tries) {
    const unsigned char mark[3] = {0xA0, 1, 1};  // polyphonic pressure: dropped
    out.sendMessage(mark, 3);
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }

  // Nothing arrives after five seconds: the note was lost.
  QTimer guard;
  guard.setSingleShot(true);
  bool lost = false;
  QObject::connect(&guard, &QTimer::timeout, [&] {
    lost = true;
    loop.quit();
  });

  auto send = [&](unsigned char status, unsigned char note, unsigned char velocity) {
    const unsigned char m[3] = {status, note, velocity};
    guard.start(5000);
    const Clock::time_point sent = Clock::now();
    out.sendMessage(m, 3);
    loop.exec();
    return std::chrono::duration<double>(shown - sent).count();
  };

  std::vector<double> latencies;
  int i = 0;
  for (auto _ : state) {
    // C, E and G chords around the keyboard, each played and released.
    const unsigned char note = static_cast<unsigned char>(48 + (i * 7) % 36);
    ++i;
    const double t = send(0x90, note, 100);
    if (lost) {
      state.SkipWithError("a note did not arrive within 5 s");
      return;
    }
    state.SetIterationTime(t);
    latencies.push_back(t);
    send(0x80, note, 0);
    if (lost) {
      state.SkipWithError("a note did not arrive within 5 s");
      return;
    }
  }
  CloseMidiInDevice(s, device);
  ReportLatencies(state, std::move(latencies));
}
BENCHMARK(BM_NoteOnToKeyboardAndAutoFind)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The windows are never looked at; no display is needed.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
