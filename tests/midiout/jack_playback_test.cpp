// Playback through a real sound server: a JACK server with its dummy backend
// (a sound card's clock without a sound card) runs as a child process under a
// server name of this process's own, so that parallel test runs never meet.
// The player opens FluidSynth's JACK driver on it exactly as on a desktop
// with JACK, and JACK's own recorder listens to what the player sends out.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../common/PrivateJackServer.h"
#include "MidiOutTestUtil.h"
#include <QSignalSpy>

#include <algorithm>
#include <cctype>

#include "midiout/MidiWriter.h"
#include "midiout/PlaybackController.h"
#include "midiout/SequencerPlayer.h"

namespace tonalix {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::Keys;

using test::FindProgram;
using test::HasExited;
using test::ReadText;
using test::Spawn;
using test::Terminate;
using test::WaitForExit;

// The server's ports, each with the ports it is connected to, as jack_lsp
// lists them; nullopt while the server does not accept clients.
using PortMap = std::map<std::string, std::vector<std::string>>;
std::optional<PortMap> ListPorts(const std::string& jackLsp) {
  // `timeout` bounds the wait should the server hang half-started.
  FILE* pipe = ::popen(("timeout 2 '" + jackLsp + "' -c 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string text;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) text.append(buf, n);
  if (::pclose(pipe) != 0) return std::nullopt;
  PortMap ports;
  std::istringstream lines(text);
  std::string line, current;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    if (line[0] == ' ' || line[0] == '\t') {
      if (!current.empty()) ports[current].push_back(line.substr(line.find_first_not_of(" \t")));
    } else {
      current = line;
      ports[current];
    }
  }
  return ports;
}

// The ports of the clients whose name starts with `client` ("fluidsynth",
// or "fluidsynth-01" when the name was taken).
std::vector<std::string> PortsOf(const PortMap& ports, const std::string& client) {
  std::vector<std::string> out;
  for (const auto& [name, links] : ports)
    if (name.rfind(client, 0) == 0) out.push_back(name);
  return out;
}

// True when `port` is connected to a port whose name starts with `prefix`.
bool ConnectedTo(const PortMap& ports, const std::string& port, const std::string& prefix) {
  const auto it = ports.find(port);
  if (it == ports.end()) return false;
  for (const std::string& link : it->second)
    if (link.rfind(prefix, 0) == 0) return true;
  return false;
}

std::string Describe(const PortMap& ports) {
  std::string s;
  for (const auto& [name, links] : ports) {
    s += name;
    for (const std::string& l : links) s += " -> " + l;
    s += "\n";
  }
  return s;
}

// Sends this process's standard error stream to a file while it lives.
class StderrToFile {
 public:
  explicit StderrToFile(const std::string& path) {
    std::fflush(stderr);
    saved_ = ::dup(2);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::dup2(fd, 2);
      ::close(fd);
    }
  }
  ~StderrToFile() {
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
  }
  StderrToFile(const StderrToFile&) = delete;
  StderrToFile& operator=(const StderrToFile&) = delete;

 private:
  int saved_ = -1;
};

bool MentionsJack(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text.find("jack") != std::string::npos;
}

class JackPlayback : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string why = FindTools(); !why.empty()) GTEST_SKIP() << why;
    if (std::string why = StartServer(); !why.empty()) GTEST_SKIP() << why;
  }

  // Finds the JACK programs and names this process's server; the reason
  // when they are not installed. From here on libjack in this process finds
  // that server and starts none of its own.
  std::string FindTools() {
    jackRec_ = FindProgram("jack_rec");
    if (jackRec_.empty()) return "jack_rec is missing (Debian package jackd2)";
    std::string why;
    server_.Prepare(why);
    return why;
  }

  // Starts the server and waits until it accepts clients; the reason when
  // it cannot run here.
  std::string StartServer() {
    std::string why;
    server_.Start(256, why, 44100);
    return why;
  }

  void TearDown() override {
    Terminate(recorder_);
    server_.Stop();
  }

  PortMap Ports() {
    auto ports = ListPorts(server_.JackLsp());
    EXPECT_TRUE(ports.has_value()) << "jack_lsp failed; server log:\n" << server_.Log();
    return ports.value_or(PortMap{});
  }

  // Records `ports` for `seconds` into a 16-bit WAV file; returns once
  // the recorder listens.
  void StartRecording(const std::string& wav, const std::vector<std::string>& ports, int seconds) {
    std::vector<std::string> args{jackRec_, "-f", wav, "-d", std::to_string(seconds), "-b", "16"};
    args.insert(args.end(), ports.begin(), ports.end());
    recorder_ = Spawn(args, dir_.File("jack_rec.log"));
    ASSERT_GT(recorder_, 0);
    const auto deadline = Clock::now() + 2s;
    while (Clock::now() < deadline) {
      ASSERT_FALSE(HasExited(recorder_)) << "jack_rec ended: " << ReadText(dir_.File("jack_rec.log"));
      const PortMap now = Ports();
      bool listening = true;
      for (const std::string& p : ports) listening = listening && ConnectedTo(now, p, "jackrec:");
      if (listening) return;
      std::this_thread::sleep_for(20ms);
    }
    FAIL() << "jack_rec did not connect within 2 s:\n" << Describe(Ports());
  }

  test::ScratchDir dir_;
  // Ready once the speakers' ports are there, not only when a client can
  // connect: the player wires its outputs to them at once.
  test::PrivateJackServer server_{dir_.File("jackd.log"),
                                  {.NamePrefix = "tonalix-test-",
                                   .StartLimit = std::chrono::seconds(3),
                                   .Ready = [this] {
                                     const auto ports = ListPorts(server_.JackLsp());
                                     return ports && ports->count("system:playback_1") > 0;
                                   }}};
  std::string jackRec_;
  pid_t recorder_ = -1;
};

// No sound server runs when the program starts. The SoundFont loads, no
// output opens, and nothing is said about JACK on the standard error stream.
// Each Play tries the outputs again: while none opens, the error box names
// what was tried and what the user can do, and JACK's own messages appear
// only when JACK was the last output tried. Once a server runs, the next
// Play plays through it without a restart.
class JackLater : public JackPlayback {
 protected:
  void SetUp() override {
    if (std::string why = FindTools(); !why.empty()) GTEST_SKIP() << why;
    TONALIX_REQUIRE_PINNED_SOUNDFONT();
    SetFileNames(state_, dir_.Path());
    state_.KeyMode = ChordMode;
    state_.PressedKeys = Keys({1, 5, 8});
  }
  AppState state_;
};

TEST_F(JackLater, EachPlayTriesTheOutputsAgainAndJackSpeaksOnlyWhenItMatters) {
  const std::string log = dir_.File("stderr.txt");
  SequencerPlayer::Options options;
  options.SoundFonts = {test::PinnedSoundFont};
  // JACK first: its failure is not the last word.
  options.AudioDrivers = {"jack", "alsa"};
  {
    StderrToFile capture(log);
    SequencerPlayer player(options);
    PlaybackController c(state_, player);
    QSignalSpy loaded(&player, &SequencerPlayer::loaded);
    QSignalSpy failed(&c, &PlaybackController::failed);
    player.StartLoading();
    ASSERT_TRUE(loaded.wait(5000));
    if (player.HasAudioOutput()) GTEST_SKIP() << "this machine has an ALSA output";
    EXPECT_FALSE(MentionsJack(ReadText(log))) << "at start-up:\n" << ReadText(log);

    c.PlayKeyboard();
    ASSERT_TRUE(failed.wait(5000));
    const std::string text = failed.first().first().toString().toStdString();
    for (const char* m : {"JACK", "ALSA", "Start PulseAudio or PipeWire, or a JACK server"})
      EXPECT_NE(text.find(m), std::string::npos) << text;
    EXPECT_EQ(loaded.count(), 2) << "the Play did not try the outputs again";
    EXPECT_FALSE(state_.PlaybackBusy);
    EXPECT_FALSE(MentionsJack(ReadText(log))) << "after a Play that tried ALSA last:\n" << ReadText(log);
  }

  // JACK last: a Play that fails shows what libjack said.
  options.AudioDrivers = {"alsa", "jack"};
  SequencerPlayer player(options);
  PlaybackController c(state_, player);
  QSignalSpy failed(&c, &PlaybackController::failed);
  QSignalSpy finished(&c, &PlaybackController::finished);
  {
    StderrToFile capture(log);
    QSignalSpy loaded(&player, &SequencerPlayer::loaded);
    player.StartLoading();
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_FALSE(MentionsJack(ReadText(log))) << "at start-up:\n" << ReadText(log);
    c.PlayKeyboard();
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_TRUE(MentionsJack(ReadText(log))) << "nothing of JACK's own message after a Play that tried it last";
  }

  // A server starts: the next Play finds it.
  if (std::string why = StartServer(); !why.empty()) GTEST_SKIP() << why;
  c.PlayKeyboard();
  ASSERT_TRUE(finished.wait(5000));
  EXPECT_EQ(failed.count(), 1) << failed.last().first().toString().toStdString();
  EXPECT_EQ(player.AudioDriverName(), "jack");
  EXPECT_FALSE(state_.PlaybackBusy);
}

// The chord goes out through the JACK driver: the player's client appears on
// the server with its outputs wired to the playback ports, its notes start
// at once, the file ends on time, and the sound really leaves through JACK.
TEST_F(JackPlayback, ChordPlaysThroughTheServer) {
  TONALIX_REQUIRE_PINNED_SOUNDFONT();
  // C major over two octaves, six notes of 128 ticks: the chord lasts 1 s.
  const auto midi = BuildMidiFile({NoteGroup{ChordMode, Keys({1, 5, 8, 13, 17, 20})}}, 1, 3);

  SequencerPlayer::Options options;
  options.SoundFonts = {test::PinnedSoundFont};
  options.AudioDrivers = {"jack"};
  SequencerPlayer player(options);
  player.StartLoading();
  ASSERT_EQ(player.Open(midi), std::nullopt);
  EXPECT_EQ(player.AudioDriverName(), "jack");

  const PortMap ports = Ports();
  const std::vector<std::string> outputs = PortsOf(ports, "fluidsynth");
  ASSERT_EQ(outputs.size(), 2u) << "the player's ports on the server:\n" << Describe(ports);
  for (const std::string& out : outputs)
    EXPECT_TRUE(ConnectedTo(ports, out, "system:playback_"))
        << out << " is not connected to the speakers:\n" << Describe(ports);

  const std::string wav = dir_.File("heard.wav");
  StartRecording(wav, outputs, 2);
  if (HasFatalFailure()) return;
  std::this_thread::sleep_for(100ms);  // silence before the notes

  const auto t0 = Clock::now();
  player.Play();
  while (player.ActiveVoices() == 0 && Clock::now() - t0 < 50ms) std::this_thread::sleep_for(1ms);
  EXPECT_GT(player.ActiveVoices(), 0) << "no voice sounding 50 ms after Play";
  while (player.IsPlaying() && Clock::now() - t0 < 3s) std::this_thread::sleep_for(5ms);
  const double played = std::chrono::duration<double>(Clock::now() - t0).count();
  player.Stop();
  player.Close();
  EXPECT_GT(played, 0.9);
  EXPECT_LT(played, 1.6);

  ASSERT_TRUE(WaitForExit(recorder_, 3s)) << "jack_rec did not finish its recording";
  const test::Wav heard = test::ReadWav(wav);
  ASSERT_EQ(heard.SampleRate, 44100);
  ASSERT_GT(heard.Seconds(), 1.5);
  constexpr double Window = 0.01, Audible = 0.005;
  const double onset = heard.Onset(Window, Audible);
  ASSERT_GE(onset, 0.05) << "no silence before the notes, or no sound at all";
  for (double t = onset; t < onset + 0.9; t += Window)
    EXPECT_GT(heard.Rms(t, Window), Audible) << "silent at " << t - onset << " s into the chord";
}

}  // namespace
}  // namespace tonalix
