// Playback latency with the synthesizer loaded, and SoundFont load cost.
//
// No sound device exists on the build machine, so the synthesizer renders in
// real time into a WAV file (FluidSynth's "file" driver); the timing path
// (player thread, synthesizer, voices) is the one a sound card would get.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "midiout/PlaybackController.h"
#include "midiout/SequencerPlayer.h"
#include "model/AppState.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using tonalix::AppState;
using tonalix::PlaybackController;
using tonalix::SequencerPlayer;

std::string ScratchDir() {
  static const std::string dir = [] {
    std::string t = (std::filesystem::temp_directory_path() / "tonalix-bench-XXXXXX").string();
    if (::mkdtemp(t.data()) == nullptr) std::abort();
    return t;
  }();
  return dir;
}

SequencerPlayer& LoadedPlayer() {
  static SequencerPlayer player([] {
    SequencerPlayer::Options o;
    o.WavFile = ScratchDir() + "/bench.wav";
    return o;
  }());
  player.StartLoading();
  while (!player.IsReady()) std::this_thread::sleep_for(1ms);
  return player;
}

AppState ChordState() {
  AppState s;
  tonalix::SetFileNames(s, ScratchDir());
  s.KeyMode = tonalix::ChordMode;
  s.PressedKeys = "100010010000";  // C major triad: 3 x 1/6 s
  return s;
}

void WaitForSilence(SequencerPlayer& player) {
  player.SilenceAll();
  const auto until = Clock::now() + 2s;
  while (player.ActiveVoices() > 0 && Clock::now() < until) std::this_thread::sleep_for(1ms);
}

// From the play request (keyboard Play) to the first voice sounding.
void BM_PlayRequestToFirstVoice(benchmark::State& state) {
  SequencerPlayer& player = LoadedPlayer();
  AppState s = ChordState();
  PlaybackController controller(s, player);
  for (auto _ : state) {
    WaitForSilence(player);
    const auto t0 = Clock::now();
    controller.PlayKeyboard();
    if (!controller.IsBusy()) {
      state.SkipWithError("playback did not start");
      break;
    }
    while (player.ActiveVoices() == 0 && Clock::now() - t0 < 1s) {
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    controller.Shutdown();
  }
  WaitForSilence(player);
}
BENCHMARK(BM_PlayRequestToFirstVoice)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

// The same for a Play whose instrument no earlier Play used: its samples are
// read from the SoundFont on the way (they load on demand). Every iteration
// takes the next of the 128 General MIDI instruments, with each Debian
// SoundFont in a player of its own. An instrument without a sample for the
// chord's keys (FluidR3 GM's contrabass stops below middle C) sounds no voice
// at all: it is counted as "silent" and left out of the figures.
void BM_FirstPlayOfNewInstrument(benchmark::State& state, std::string path) {
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("not installed");
    return;
  }
  SequencerPlayer::Options o;
  o.SoundFonts = {path};
  o.WavFile = ScratchDir() + "/instruments.wav";
  SequencerPlayer player(o);
  player.StartLoading();
  while (!player.IsReady()) std::this_thread::sleep_for(1ms);
  AppState s = ChordState();
  PlaybackController controller(s, player);
  double worst = 0, sum = 0;
  int instrument = 0, sounding = 0, silent = 0;
  for (auto _ : state) {
    WaitForSilence(player);
    s.MidiInstrument = static_cast<std::uint8_t>(instrument % 128 + 1);
    ++instrument;
    const auto t0 = Clock::now();
    controller.PlayKeyboard();
    if (!controller.IsBusy()) {
      state.SkipWithError("playback did not start");
      break;
    }
    while (player.ActiveVoices() == 0 && Clock::now() - t0 < 1s) {
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (player.ActiveVoices() == 0) {
      ++silent;
      state.SetIterationTime(0);
    } else {
      ++sounding;
      sum += seconds;
      worst = std::max(worst, seconds);
      state.SetIterationTime(seconds);
    }
    controller.Shutdown();
  }
  state.counters["mean_ms"] = sounding ? sum / sounding * 1000 : 0;
  state.counters["worst_ms"] = worst * 1000;
  state.counters["silent"] = silent;
  WaitForSilence(player);
}
BENCHMARK_CAPTURE(BM_FirstPlayOfNewInstrument, TimGM6mb, std::string("/usr/share/sounds/sf2/TimGM6mb.sf2"))
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(128);
BENCHMARK_CAPTURE(BM_FirstPlayOfNewInstrument, FluidR3_GM, std::string("/usr/share/sounds/sf2/FluidR3_GM.sf2"))
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(128);

// From the end of the last note to PlaybackBusy clear, with the event loop
// running as in the program. The notes end 0.5 s after the first voice.
void BM_LastNoteEndToNotBusy(benchmark::State& state) {
  SequencerPlayer& player = LoadedPlayer();
  AppState s = ChordState();
  PlaybackController controller(s, player);
  constexpr double ChordSeconds = 3 * 128 / 768.0;  // 384 ticks at 768 ticks per second
  for (auto _ : state) {
    WaitForSilence(player);
    Clock::time_point firstVoice{};
    Clock::time_point notBusy{};
    QEventLoop loop;
    QTimer sampler;
    sampler.setTimerType(Qt::PreciseTimer);
    sampler.setInterval(1);
    QObject::connect(&sampler, &QTimer::timeout, [&] {
      if (firstVoice == Clock::time_point{} && player.ActiveVoices() > 0) firstVoice = Clock::now();
    });
    QObject::connect(&controller, &PlaybackController::finished, &loop, [&] {
      notBusy = Clock::now();
      loop.quit();
    });
    sampler.start();
    controller.PlayKeyboard();
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    sampler.stop();
    QObject::disconnect(&controller, &PlaybackController::finished, nullptr, nullptr);
    if (firstVoice == Clock::time_point{} || notBusy == Clock::time_point{}) {
      state.SkipWithError("playback did not run to its end");
      break;
    }
    const double end = std::chrono::duration<double>(firstVoice.time_since_epoch()).count() + ChordSeconds;
    const double clear = std::chrono::duration<double>(notBusy.time_since_epoch()).count();
    state.SetIterationTime(std::max(0.0, clear - end));
  }
  WaitForSilence(player);
}
BENCHMARK(BM_LastNoteEndToNotBusy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

long ResidentKilobytes() {
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    if (key == "VmRSS:") {
      long kb = 0;
      in >> kb;
      return kb;
    }
    in.ignore(1 << 16, '\n');
  }
  return 0;
}

constexpr const char* MeasureOption = "--measure-soundfont=";

// Run in a fresh process (this program with MeasureOption) so that no memory
// of an earlier load is reused: loads the synthesizer with one SoundFont and
// prints "<SoundFont ms> <total ms> <resident kB before> <resident kB after>".
int MeasureSoundFont(const std::string& path) {
  SequencerPlayer::Options o;
  o.SoundFonts = {path};
  o.WavFile = ScratchDir() + "/load.wav";
  const long before = ResidentKilobytes();
  SequencerPlayer player(o);
  player.StartLoading();
  while (!player.IsReady()) std::this_thread::sleep_for(100us);
  if (player.SoundFontPath() != path) return 1;
  std::printf("%f %f %ld %ld\n", player.SoundFontLoadSeconds() * 1000, player.LoadSeconds() * 1000, before,
              ResidentKilobytes());
  return 0;
}

// Load time and resident memory of the synthesizer with each installed
// Debian General MIDI SoundFont.
void BM_SoundFontLoad(benchmark::State& state, std::string path) {
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("not installed");
    return;
  }
  double fontMs = 0, totalMs = 0, residentMb = 0, processMb = 0;
  for (auto _ : state) {
    const std::string cmd = "'" + std::filesystem::canonical("/proc/self/exe").string() + "' " + MeasureOption +
                            "'" + path + "' 2>/dev/null";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    long before = 0, after = 0;
    const bool ok = pipe && std::fscanf(pipe, "%lf %lf %ld %ld", &fontMs, &totalMs, &before, &after) == 4;
    if (pipe) ::pclose(pipe);
    if (!ok) {
      state.SkipWithError("SoundFont did not load");
      return;
    }
    residentMb = (after - before) / 1024.0;
    processMb = after / 1024.0;
    state.SetIterationTime(fontMs / 1000);
  }
  state.counters["sf_load_ms"] = fontMs;
  state.counters["all_load_ms"] = totalMs;
  state.counters["rss_added_MB"] = residentMb;
  state.counters["rss_process_MB"] = processMb;
  state.counters["file_MB"] = std::filesystem::file_size(std::filesystem::canonical(path)) / 1048576.0;
}
BENCHMARK_CAPTURE(BM_SoundFontLoad, TimGM6mb, std::string("/usr/share/sounds/sf2/TimGM6mb.sf2"))
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_SoundFontLoad, FluidR3_GM, std::string("/usr/share/sounds/sf2/FluidR3_GM.sf2"))
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_SoundFontLoad, default_GM, std::string("/usr/share/sounds/sf2/default-GM.sf2"))
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]).rfind(MeasureOption, 0) == 0) {
    const int rc = MeasureSoundFont(std::string(argv[1]).substr(std::strlen(MeasureOption)));
    std::error_code ec;
    std::filesystem::remove_all(ScratchDir(), ec);
    return rc;
  }
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(ScratchDir(), ec);
  return 0;
}
