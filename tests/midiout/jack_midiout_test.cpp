// The program's own MIDI ports on a real JACK server (its dummy backend, a
// server name of this process's own) with a test synthesizer made with
// RtMidi: a JACK client with one MIDI input port, recording what arrives and
// when. What a Play sends from "out" is compared with the Standard MIDI File
// of the same keys, message for message and time for time. RtMidi notes the
// time its cycle runs, which on a busy machine (the server runs without
// real-time priority) comes late now and then; the times are also taken to
// the frame, where a synthesizer on the server renders each message, by a
// recorder made with libjack.

#include <gtest/gtest.h>

#include <jack/jack.h>
#include <jack/midiport.h>
#include <rtmidi/RtMidi.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../common/PrivateJackServer.h"
#include "MidiOutTestUtil.h"
#include "datafile/IniFile.h"
#include "datafile/Settings.h"
#include "midiin/MidiInDevice.h"
#include "midiout/MidiSchedule.h"
#include "midiout/MidiWriter.h"
#include "midiout/PlaybackController.h"
#include "midiout/SaveCommands.h"
#include "midiport/OwnPorts.h"
#include "model/MidiNotes.h"
#include "model/MidiRouting.h"

namespace tonalix {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::Keys;

// libjack names a client's socket after the client and the user, not the
// server: runs side by side give their clients names of their own.
std::string Unique(const std::string& name) { return name + " " + std::to_string(::getpid()); }
const std::string OwnClient = Unique("Tonalix");
const std::string SynthClient = Unique("synth");
const std::string SynthPort = "JACK " + SynthClient + ":in";

template <class Pred>
bool RunUntil(Pred done, std::chrono::milliseconds limit = 5000ms) {
  const auto deadline = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(1ms);
  }
  return true;
}
void RunFor(std::chrono::milliseconds span) {
  RunUntil([] { return false; }, span);
}

struct Received {
  double Ms;  // from the first message
  std::uint32_t Message;
};

// The test synthesizer: a JACK client with a MIDI input port, recording
// every message with its time.
class TestSynth {
 public:
  TestSynth() : in_(std::make_unique<RtMidiIn>(RtMidi::UNIX_JACK, SynthClient)) {
    in_->setCallback(&TestSynth::OnMessage, this);
    in_->ignoreTypes(true, true, true);
    in_->openVirtualPort("in");
  }
  ~TestSynth() {
    in_->closePort();
    std::this_thread::sleep_for(50ms);
  }
  std::vector<Received> Messages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return got_;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    got_.clear();
    clock_ = 0;
  }
  // Notes on now, counted from what arrived (all notes off clears).
  int NotesOn() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::map<unsigned, int> on;
    for (const Received& r : got_) {
      const unsigned status = r.Message & 0xF0, key = (r.Message & 0x0F) * 128 + ((r.Message >> 8) & 0x7F);
      if (status == 0x90 && ((r.Message >> 16) & 0x7F) > 0) on[key] = 1;
      if (status == 0x80 || (status == 0x90 && ((r.Message >> 16) & 0x7F) == 0)) on[key] = 0;
      if (status == 0xB0 && ((r.Message >> 8) & 0x7F) == 123)
        for (auto& [k, v] : on)
          if (k / 128 == (r.Message & 0x0F)) v = 0;
    }
    int n = 0;
    for (const auto& [k, v] : on) n += v;
    return n;
  }

 private:
  static void OnMessage(double delta, std::vector<unsigned char>* m, void* self) {
    auto* s = static_cast<TestSynth*>(self);
    std::lock_guard<std::mutex> lock(s->mutex_);
    if (s->got_.empty())
      s->clock_ = 0;
    else
      s->clock_ += delta * 1000.0;
    std::uint32_t packed = 0;
    for (std::size_t i = 0; i < m->size() && i < 3; ++i) packed |= std::uint32_t((*m)[i]) << (8 * i);
    s->got_.push_back({s->clock_, packed});
  }

  std::unique_ptr<RtMidiIn> in_;
  mutable std::mutex mutex_;
  std::vector<Received> got_;
  double clock_ = 0;
};

// A JACK client with one MIDI input port that notes the frame of every
// message: the cycle's first frame and the message's offset in it.
class FrameRecorder {
 public:
  FrameRecorder() {
    client_ = jack_client_open(Unique("recorder").c_str(), JackNoStartServer, nullptr);
    if (client_ == nullptr) return;
    port_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    rate_ = jack_get_sample_rate(client_);
    jack_set_process_callback(client_, &FrameRecorder::Process, this);
    jack_activate(client_);
  }
  ~FrameRecorder() {
    if (client_ == nullptr) return;
    jack_deactivate(client_);
    jack_client_close(client_);
  }
  std::string Port() const { return "JACK " + Unique("recorder") + ":in"; }
  // Times in milliseconds from the first message.
  std::vector<Received> Messages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Received> out;
    for (const auto& [frame, m] : got_)
      out.push_back({double(frame - got_.front().first) * 1000.0 / rate_, m});
    return out;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    got_.clear();
  }

 private:
  static int Process(jack_nframes_t frames, void* self) {
    auto* r = static_cast<FrameRecorder*>(self);
    void* buffer = jack_port_get_buffer(r->port_, frames);
    const std::int64_t start = jack_last_frame_time(r->client_);
    std::lock_guard<std::mutex> lock(r->mutex_);
    for (jack_nframes_t i = 0; i < jack_midi_get_event_count(buffer); ++i) {
      jack_midi_event_t e;
      if (jack_midi_event_get(&e, buffer, i) != 0) continue;
      std::uint32_t m = 0;
      for (std::size_t b = 0; b < e.size && b < 3; ++b) m |= std::uint32_t(e.buffer[b]) << (8 * b);
      r->got_.emplace_back(start + e.time, m);
    }
    return 0;
  }
  jack_client_t* client_ = nullptr;
  jack_port_t* port_ = nullptr;
  double rate_ = 48000;
  mutable std::mutex mutex_;
  std::vector<std::pair<std::int64_t, std::uint32_t>> got_;
};

class JackMidiOut : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    // 32 frames at 48 kHz: a cycle of 0.67 ms, finer than the timing asked.
    if (!server_.Start(32, why)) GTEST_SKIP() << why;
    OwnPorts::Options o;
    o.Apis = {OwnPorts::Api::Jack};
    o.ClientName = OwnClient;
    o.CheckIntervalMs = 100;
    ports_ = std::make_unique<OwnPorts>(o);
    ASSERT_TRUE(ports_->Start()) << ports_->ServiceSummary();
    state_.KeyMode = ChordMode;
    state_.PressedKeys = Keys({1, 5, 8});
    state_.PlayThrough = static_cast<std::uint8_t>(PlayThrough::MidiOutput);
    state_.MidiOutPort = SynthPort;
  }
  void TearDown() override {
    if (HasFailure()) std::cerr << "JACK server " << server_.Name() << ":\n" << server_.Log() << "\n";
  }

  // Waits until "out" reaches the synthesizer.
  void WaitConnected() {
    ASSERT_TRUE(RunUntil([&] {
      ports_->ChooseDestination(SynthPort);
      return ports_->IsDestinationConnected(SynthPort);
    })) << "\"out\" was not connected to " << SynthPort;
  }

  bool RunUntilFinished(PlaybackController& c, std::chrono::milliseconds limit = 5000ms) {
    QSignalSpy finished(&c, &PlaybackController::finished);
    return RunUntil([&] { return finished.count() > 0; }, limit);
  }

  // The messages the file of `groups` holds, on channel 1, as the schedule.
  std::vector<TimedMessage> FileOf(const std::vector<NoteGroup>& groups) const {
    return *ScheduleFromMidiFile(BuildMidiFile(groups, state_.MidiInstrument, state_.MidiOctave));
  }

  ScratchDir dir_;
  test::PrivateJackServer server_{dir_.File("jackd.log"), {.NamePrefix = "tonalix-midiout-", .Sync = true}};
  std::unique_ptr<OwnPorts> ports_;
  AppState state_;
  SequencerPlayer player_;  // never loaded: every Play goes to the MIDI output
};

TEST_F(JackMidiOut, ThePortsExistUnderTheirNamesAtStart) {
  EXPECT_EQ(ports_->ClientName(OwnPorts::Api::Jack), OwnClient);
  // As a patchbay lists them: "out" among the ports that send, "in" among
  // those that receive.
  RtMidiIn listSources(RtMidi::UNIX_JACK, Unique("lister-in"));
  RtMidiOut listDestinations(RtMidi::UNIX_JACK, Unique("lister-out"));
  std::vector<std::string> sources, destinations;
  for (unsigned i = 0; i < listSources.getPortCount(); ++i) sources.push_back(listSources.getPortName(i));
  for (unsigned i = 0; i < listDestinations.getPortCount(); ++i) destinations.push_back(listDestinations.getPortName(i));
  EXPECT_NE(std::find(sources.begin(), sources.end(), OwnClient + ":out"), sources.end());
  EXPECT_NE(std::find(destinations.begin(), destinations.end(), OwnClient + ":in"), destinations.end());
  // Its own ports are not offered to itself.
  for (const PortInfo& p : ports_->Sources()) EXPECT_EQ(p.Name.find(OwnClient + ":"), std::string::npos) << p.Name;
  EXPECT_NE(ports_->ServiceSummary().find("JACK: client " + OwnClient), std::string::npos) << ports_->ServiceSummary();

  // On both services where both run; here the one there is, and the other
  // says why it is not.
  OwnPorts::Options both;
  both.ClientName = Unique("Tonalix-both");
  OwnPorts two(both);
  ASSERT_TRUE(two.Start());
  EXPECT_TRUE(two.HasService(OwnPorts::Api::Jack));
  if (::access("/dev/snd/seq", R_OK | W_OK) != 0) {
    EXPECT_FALSE(two.HasService(OwnPorts::Api::Alsa));
    EXPECT_NE(two.ServiceSummary().find("ALSA sequencer: no /dev/snd/seq"), std::string::npos) << two.ServiceSummary();
  } else {
    EXPECT_TRUE(two.HasService(OwnPorts::Api::Alsa)) << two.ServiceSummary();
  }
}

TEST_F(JackMidiOut, APlayArrivesAsTheFileOfTheSameKeysWithItsTiming) {
  TestSynth synth;
  WaitConnected();
  // Two slots, a chord and a scale: set-up, arpeggio, held notes, steps.
  state_.Memory[0] = {false, ChordMode, 1, 1, 0, Keys({1, 5, 8})};
  state_.Memory[1] = {false, ScaleMode, 1, 1, 0, Keys({13, 15})};
  state_.PlayOrder = "12";
  state_.MidiInstrument = 20;
  PlaybackController c(state_, player_, ports_.get());
  std::vector<std::pair<KeyPattern, int>> lights;
  QObject::connect(&c, &PlaybackController::soundingChanged,
                   [&](const KeyPattern& k, int slot) { lights.emplace_back(k, slot); });
  const std::vector<TimedMessage> file = FileOf(PlayOrderGroups(state_));
  FrameRecorder recorder;
  ASSERT_TRUE(RunUntil([&] { return ports_->ConnectDestination(recorder.Port()); }));
  RunFor(20ms);

  c.PlayMemory();
  ASSERT_TRUE(c.IsBusy());
  ASSERT_TRUE(RunUntilFinished(c));
  RunFor(50ms);
  // At the synthesizer: the file's messages in its order, at its times as
  // far as a busy machine lets RtMidi see them (the dummy backend's clock
  // may also run a little slow then).
  const std::vector<Received> got = synth.Messages();
  ASSERT_EQ(got.size(), file.size());
  for (std::size_t i = 0; i < file.size(); ++i) {
    EXPECT_EQ(got[i].Message, file[i].Message) << "message " << i;
    const double expected = file[i].Ms - file[0].Ms;
    EXPECT_NEAR(got[i].Ms, expected, 5.0 + 0.05 * expected) << "message " << i;
  }
  // To the frame: every message within 1 ms of the file's time.
  const std::vector<Received> framed = recorder.Messages();
  ASSERT_EQ(framed.size(), file.size());
  for (std::size_t i = 0; i < file.size(); ++i) {
    EXPECT_EQ(framed[i].Message, file[i].Message) << "message " << i;
    EXPECT_NEAR(framed[i].Ms, file[i].Ms - file[0].Ms, 1.0) << "message " << i << " at " << framed[i].Ms << " ms";
  }
  EXPECT_EQ(file[1].Message & 0xFFFFu, 0x13C0u) << "program change to instrument 20";
  EXPECT_EQ(synth.NotesOn(), 0);

  // The keys lit as they sounded: slot 1's chord, then slot 2's steps, then
  // nothing.
  ASSERT_FALSE(lights.empty());
  EXPECT_NE(std::find(lights.begin(), lights.end(), std::pair<KeyPattern, int>{Keys({1, 5, 8}), 1}), lights.end());
  EXPECT_NE(std::find(lights.begin(), lights.end(), std::pair<KeyPattern, int>{Keys({13}), 2}), lights.end());
  EXPECT_EQ(lights.back(), (std::pair<KeyPattern, int>{Keys({}), 0}));
}

TEST_F(JackMidiOut, TheChannelChosenCarriesEveryMessage) {
  TestSynth synth;
  WaitConnected();
  state_.MidiOutChannel = 10;
  PlaybackController c(state_, player_, ports_.get());
  c.PlayKeyboard();
  ASSERT_TRUE(RunUntilFinished(c));
  RunFor(50ms);
  const std::vector<Received> got = synth.Messages();
  ASSERT_EQ(got.size(), FileOf({KeyboardGroup(state_)}).size());
  for (const Received& r : got) EXPECT_EQ(r.Message & 0x0F, 9u);
}

TEST_F(JackMidiOut, TheChosenPortIsKeptByNameAndReconnectedWhenItReturns) {
  // Saved by name in a section of its own, and read back.
  {
    TIniFileExt ini(dir_.File("t.dat"), false);
    WriteIniFile(ini, state_, nullptr);
    ASSERT_FALSE(ini.SaveTo(dir_.File("t.dat")).has_value());
  }
  AppState read;
  ReadIniFile(TIniFileExt(dir_.File("t.dat")), read);
  EXPECT_EQ(read.MidiOutPort, SynthPort);
  EXPECT_EQ(read.PlayThrough, state_.PlayThrough);

  PlaybackController c(state_, player_, ports_.get());
  QSignalSpy failed(&c, &PlaybackController::failed);
  auto synth = std::make_unique<TestSynth>();
  WaitConnected();

  // The synthesizer goes away: the next Play says so, and nothing plays.
  synth.reset();
  ASSERT_TRUE(RunUntil([&] { return !ports_->IsDestinationConnected(SynthPort); }));
  c.PlayKeyboard();
  ASSERT_EQ(failed.count(), 1);
  EXPECT_NE(failed.at(0).at(0).toString().indexOf(QString::fromStdString(SynthClient)), -1);
  EXPECT_FALSE(c.IsBusy());

  // It comes back: the check connects it again by itself, and a Play reaches it.
  synth = std::make_unique<TestSynth>();
  ASSERT_TRUE(RunUntil([&] { return ports_->IsDestinationConnected(SynthPort); }))
      << "the port that came back was not connected again";
  c.PlayKeyboard();
  ASSERT_TRUE(RunUntilFinished(c));
  RunFor(50ms);
  EXPECT_EQ(failed.count(), 1);
  EXPECT_EQ(synth->Messages().size(), FileOf({KeyboardGroup(state_)}).size());
}

TEST_F(JackMidiOut, NoNoteIsLeftOnAfterStopANewPlayAndTheClose) {
  TestSynth synth;
  WaitConnected();
  state_.PressedKeys = Keys({1, 3, 5, 6, 8, 10, 12, 13});
  // Taken down before the ports it sends through, as the program does.
  auto controller = std::make_unique<PlaybackController>(state_, player_, ports_.get());
  PlaybackController& c = *controller;

  // Stopped halfway through the chord.
  c.PlayKeyboard();
  RunFor(400ms);
  ASSERT_GT(synth.NotesOn(), 0);
  c.Stop();
  EXPECT_FALSE(c.IsBusy());
  ASSERT_TRUE(RunUntil([&] { return synth.NotesOn() == 0; }, 1000ms)) << synth.NotesOn() << " notes left on";
  EXPECT_EQ(c.SoundingKeys(), Keys({}));

  // A new Play after it plays from the start, and the end releases all.
  synth.Clear();
  c.PlayKeyboard();
  ASSERT_TRUE(RunUntilFinished(c));
  RunFor(50ms);
  EXPECT_EQ(synth.Messages().size(), FileOf({KeyboardGroup(state_)}).size());
  EXPECT_EQ(synth.NotesOn(), 0);

  // The close during a playback: every note off, and "all notes off".
  synth.Clear();
  c.PlayKeyboard();
  RunFor(400ms);
  ASSERT_GT(synth.NotesOn(), 0);
  c.Shutdown();
  controller.reset();
  ports_.reset();
  RunFor(100ms);
  EXPECT_EQ(synth.NotesOn(), 0);
  const std::vector<Received> got = synth.Messages();
  EXPECT_TRUE(std::any_of(got.begin(), got.end(), [](const Received& r) { return (r.Message & 0xFFF0u) == 0x7BB0u; }))
      << "no all notes off at the close";
}

TEST_F(JackMidiOut, AServerThatGoesDuringAPlaybackEndsItWithoutAHang) {
  // Left alone at the end: closing a client whose server has gone makes
  // libjack (1.9.21) crash, which is why the program's own client is never
  // closed then either. Held through a static pointer that outlives the
  // exit's destructors, so the sanitizer build's leak check sees it kept,
  // not lost.
  static auto* const leftAlone = new std::vector<TestSynth*>;
  leftAlone->push_back(new TestSynth);
  WaitConnected();
  state_.PressedKeys = Keys({1, 3, 5, 6, 8, 10, 12, 13});
  PlaybackController c(state_, player_, ports_.get());
  QSignalSpy failed(&c, &PlaybackController::failed);
  c.PlayKeyboard();
  RunFor(200ms);
  server_.Stop();
  ASSERT_TRUE(RunUntilFinished(c, 3000ms)) << "the playback did not end when its server went";
  EXPECT_EQ(failed.count(), 0) << "the error box waits for the next Play";
  // With no service left the next Play goes to the internal synthesizer
  // (here never loaded, so it waits for it); no box for the MIDI output.
  ASSERT_TRUE(RunUntil([&] { return !ports_->HasService(); }));
  c.PlayKeyboard();
  EXPECT_EQ(failed.count(), 0);
  c.Shutdown();
}

TEST_F(JackMidiOut, AFloodIntoTheInputWhilePlayingOutLosesNothing) {
  TestSynth synth;
  WaitConnected();
  MidiInDevice::Options io;
  io.Ports = ports_.get();
  io.ClientName = OwnClient;
  io.Apis = {MidiInDevice::Api::Jack};
  MidiInDevice device(io);
  state_.MidiInMode = 1;
  device.Attach(state_, [] {});
  std::vector<std::uint32_t> handled;
  QObject::connect(&device, &MidiInDevice::messageHandled, [&](quint32 m, bool) { handled.push_back(m); });
  RtMidiOut keyboard(RtMidi::UNIX_JACK, Unique("keyboard"));
  keyboard.openVirtualPort("out");
  ASSERT_TRUE(device.Open()) << device.LastAttempt();
  ports_->SetThru(true);
  // A mark until the connection carries.
  const std::vector<unsigned char> mark{0xA0, 2, 2};
  ASSERT_TRUE(RunUntil([&] {
    keyboard.sendMessage(&mark);
    RunFor(5ms);
    return !handled.empty();
  }));
  RunFor(20ms);
  handled.clear();
  synth.Clear();

  state_.PressedKeys = Keys({1, 5, 8});
  PlaybackController c(state_, player_, ports_.get());
  c.PlayKeyboard();
  // Three messages a millisecond for a second, from a thread of its own,
  // while the chord plays out.
  constexpr int Flood = 3000;
  std::thread sender([&] {
    auto next = Clock::now();
    for (int i = 0; i < Flood; ++i) {
      const std::vector<unsigned char> m{0xB1, 1, static_cast<unsigned char>(i % 128)};  // channel 2
      keyboard.sendMessage(&m);
      if (i % 3 == 2) std::this_thread::sleep_until(next += 1ms);
    }
  });
  const bool finished = RunUntilFinished(c);
  sender.join();
  ASSERT_TRUE(finished);
  ASSERT_TRUE(RunUntil([&] { return handled.size() >= std::size_t(Flood); })) << handled.size();
  RunFor(100ms);
  EXPECT_EQ(device.Dropped(), 0u);
  EXPECT_EQ(handled.size(), std::size_t(Flood));
  // Everything passed on by thru, and the playback complete beside it.
  const std::vector<Received> got = synth.Messages();
  const auto thru = std::count_if(got.begin(), got.end(), [](const Received& r) { return (r.Message & 0xFF) == 0xB1; });
  EXPECT_EQ(thru, Flood);
  EXPECT_EQ(got.size() - std::size_t(thru), FileOf({KeyboardGroup(state_)}).size());
  device.Detach();
}

}  // namespace
}  // namespace tonalix
