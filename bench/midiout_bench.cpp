// MIDI output latency: from a Play (the playback controller's PlayKeyboard,
// as the keyboard window's Play button calls it) to the chord's first
// note-on arriving at a synthesizer connected to the program's port "out".
// A private JACK server on its dummy backend runs with a 64-frame period at
// 48 kHz (1.3 ms), a player's low-latency setup; the synthesizer is a JACK
// client made with RtMidi, which notes the moment each message reaches it.
// Reported: median and 99th percentile over 300 Plays (the iteration time
// is the mean).

#include <benchmark/benchmark.h>
#include <rtmidi/RtMidi.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../tests/common/PrivateJackServer.h"
#include "Latencies.h"
#include "midiout/PlaybackController.h"
#include "midiout/SequencerPlayer.h"
#include "midiport/OwnPorts.h"
#include "model/MidiRouting.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace tonalix;

struct Synth {
  Synth() {
    In.setCallback(&Synth::OnMessage, this);
    In.openVirtualPort("in");
  }
  ~Synth() {
    In.closePort();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  static void OnMessage(double, std::vector<unsigned char>* m, void* self) {
    auto* s = static_cast<Synth*>(self);
    if (!m->empty() && ((*m)[0] & 0xF0) == 0x90 && !s->FirstOn.load())
      s->At.store(Clock::now().time_since_epoch().count()), s->FirstOn.store(true);
  }
  // libjack names a client's socket after the client, not the server.
  std::string Name = "synth " + std::to_string(::getpid());
  RtMidiIn In{RtMidi::UNIX_JACK, Name};
  std::atomic<bool> FirstOn{false};
  std::atomic<Clock::rep> At{0};
};

void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

void BM_PlayToFirstNoteOnAtTheSynthesizer(benchmark::State& state) {
  const std::string dir = (std::filesystem::temp_directory_path() / "tonalix-midiout-bench").string();
  std::filesystem::create_directories(dir);
  test::PrivateJackServer server(dir + "/jackd.log", {.NamePrefix = "tonalix-midiout-", .Sync = true});
  std::string why;
  if (!server.Start(64, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  OwnPorts::Options o;
  o.Apis = {OwnPorts::Api::Jack};
  o.ClientName = "Tonalix " + std::to_string(::getpid());
  OwnPorts ports(o);
  if (!ports.Start()) {
    state.SkipWithError(ports.ServiceSummary().c_str());
    return;
  }
  Synth synth;
  AppState s;
  s.PressedKeys = std::string("100010010000") + std::string(24, '0');
  s.PlayThrough = static_cast<std::uint8_t>(PlayThrough::MidiOutput);
  s.MidiOutPort = "JACK " + synth.Name + ":in";
  for (int tries = 0; tries < 100 && !ports.IsDestinationConnected(s.MidiOutPort); ++tries) {
    ports.ChooseDestination(s.MidiOutPort);
    Wait(10);
  }
  SequencerPlayer player;  // never loaded: the Play goes to the MIDI output only
  PlaybackController controller(s, player, &ports);

  std::vector<double> latencies;
  for (auto _ : state) {
    synth.FirstOn.store(false);
    const Clock::time_point play = Clock::now();
    controller.PlayKeyboard();
    const auto deadline = play + std::chrono::seconds(2);
    while (!synth.FirstOn.load() && Clock::now() < deadline) std::this_thread::yield();
    if (!synth.FirstOn.load()) {
      state.SkipWithError("the note-on did not arrive within 2 s");
      return;
    }
    const double t = std::chrono::duration<double>(Clock::time_point(Clock::duration(synth.At.load())) - play).count();
    state.SetIterationTime(t);
    latencies.push_back(t);
    controller.Stop();
    // A Play comes at a time of its own, not in step with the server's cycle.
    Wait(3 + static_cast<int>(latencies.size() % 7));
  }
  ReportLatencies(state, std::move(latencies));
}
BENCHMARK(BM_PlayToFirstNoteOnAtTheSynthesizer)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
