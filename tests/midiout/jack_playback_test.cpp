// Playback through a real sound server: a JACK server with its dummy backend
// (a sound card's clock without a sound card) runs as a child process under a
// server name of this process's own, so that parallel test runs never meet.
// The player opens FluidSynth's JACK driver on it exactly as on a desktop
// with JACK, and JACK's own recorder listens to what the player sends out.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// The full path of a program on PATH, empty when there is none.
std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Starts a program with its output going to `logPath`. The child is ended by
// the kernel if this process dies first, so no server outlives a crashed test.
pid_t Spawn(const std::vector<std::string>& args, const std::string& logPath) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (log < 0 || null < 0) {
    if (log >= 0) ::close(log);
    if (null >= 0) ::close(null);
    return -1;
  }
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(127);
    ::dup2(null, 0);
    ::dup2(log, 1);
    ::dup2(log, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(log);
  ::close(null);
  return pid;
}

// True once the child has ended (and has been reaped).
bool HasExited(pid_t& pid) {
  if (pid <= 0) return true;
  int status = 0;
  if (::waitpid(pid, &status, WNOHANG) == 0) return false;
  pid = -1;
  return true;
}

// Waits at most `limit` for the child to end by itself.
bool WaitForExit(pid_t& pid, Clock::duration limit) {
  const auto deadline = Clock::now() + limit;
  while (!HasExited(pid)) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// Asks the child to end, and kills it when it has not within two seconds.
void Terminate(pid_t& pid) {
  if (HasExited(pid)) return;
  ::kill(pid, SIGTERM);
  if (WaitForExit(pid, 2s)) return;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  pid = -1;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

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

// Restores an environment variable at the end of the test.
class EnvOverride {
 public:
  EnvOverride(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~EnvOverride() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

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
  // when they are not installed.
  std::string FindTools() {
    jackd_ = FindProgram("jackd");
    jackLsp_ = FindProgram("jack_lsp");
    jackRec_ = FindProgram("jack_rec");
    if (jackd_.empty() || jackLsp_.empty() || jackRec_.empty())
      return "jackd, jack_lsp or jack_rec is missing (Debian package jackd2)";
    // libjack finds its server by this name; an unset name would mean the
    // user's own server, if one runs.
    serverName_ = "tonalix-test-" + std::to_string(::getpid());
    serverEnv_.emplace("JACK_DEFAULT_SERVER", serverName_);
    // Neither the player nor jack_lsp may start a server of their own.
    noStartEnv_.emplace("JACK_NO_START_SERVER", "1");
    serverLog_ = dir_.File("jackd.log");
    return {};
  }

  // Starts the server and waits until it accepts clients; the reason when
  // it cannot run here.
  std::string StartServer() {
    server_ = Spawn({jackd_, "--no-realtime", "-n", serverName_, "-d", "dummy", "-r", "44100", "-p", "256"},
                    serverLog_);
    if (server_ < 0) return "jackd could not be started";
    const auto deadline = Clock::now() + 3s;
    while (Clock::now() < deadline) {
      if (HasExited(server_)) return "jackd cannot run here:\n" + ReadText(serverLog_);
      if (auto ports = ListPorts(jackLsp_); ports && ports->count("system:playback_1")) return {};
      std::this_thread::sleep_for(20ms);
    }
    return "jackd accepted no client within 3 s:\n" + ReadText(serverLog_);
  }

  void TearDown() override {
    Terminate(recorder_);
    Terminate(server_);
  }

  PortMap Ports() {
    auto ports = ListPorts(jackLsp_);
    EXPECT_TRUE(ports.has_value()) << "jack_lsp failed; server log:\n" << ReadText(serverLog_);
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
  std::string jackd_, jackLsp_, jackRec_, serverName_, serverLog_;
  std::optional<EnvOverride> serverEnv_, noStartEnv_;
  pid_t server_ = -1;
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
  const std::string midi = dir_.File("chord.mid");
  // C major over two octaves, six notes of 128 ticks: the chord lasts 1 s.
  ASSERT_EQ(WriteMidiFile(midi, {NoteGroup{ChordMode, Keys({1, 5, 8, 13, 17, 20})}}, 1, 3), std::nullopt);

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
