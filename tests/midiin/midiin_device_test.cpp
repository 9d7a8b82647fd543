// MIDI input through a real sound server: a private JACK server on its dummy
// backend, a software keyboard (a real RtMidi output port on that server)
// sending into the device the program opens, and the messages applied on
// this thread.

#include <gtest/gtest.h>

#include <rtmidi/RtMidi.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "../common/ScratchDir.h"
#include "../common/PrivateJackServer.h"
#include "midiin/MidiInDevice.h"
#include "midiin/MidiInput.h"
#include "model/AutoFind.h"
#include "model/MidiNotes.h"

namespace tonalix {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::uint8_t Off = 0, Switch = 1, Toggle = 2;

std::vector<std::uint8_t> Bytes(std::uint32_t m) {
  const std::uint8_t status = m & 0xFF;
  // Program change and channel pressure carry one data byte.
  if ((status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0) return {status, std::uint8_t(m >> 8)};
  return {status, std::uint8_t(m >> 8), std::uint8_t(m >> 16)};
}

std::uint32_t On(int note, int velocity = 100, int channel = 0) {
  return PackShortMessage(std::uint8_t(0x90 | channel), std::uint8_t(note), std::uint8_t(velocity));
}
std::uint32_t NoteOff(int note, int channel = 0) {
  return PackShortMessage(std::uint8_t(0x80 | channel), std::uint8_t(note), 0x40);
}
std::uint32_t Pedal(int value) { return PackShortMessage(0xB0, 64, std::uint8_t(value)); }
// Polyphonic pressure: dropped by the input, it marks the end of a sequence.
constexpr std::uint32_t EndMark = PackShortMessage(0xA0, 1, 1);
// The same for a new connection's first message; never recorded.
constexpr std::uint32_t ConnectMark = PackShortMessage(0xA0, 2, 2);

KeyPattern Lit(std::initializer_list<int> keys) {
  KeyPattern p(36, '0');
  for (int k : keys) p[std::size_t(k - 1)] = '1';
  return p;
}

// libjack names a client's socket after the client and the user, not the
// server: test runs side by side on one machine give their clients names of
// their own.
std::string Unique(const std::string& name) { return name + " " + std::to_string(::getpid()); }
const std::string KeyboardClient = Unique("keyboard");
const std::string OwnClient = Unique("Tonalix");

// A software keyboard: a JACK client with one MIDI output port.
class SoftKeyboard {
 public:
  explicit SoftKeyboard(const std::string& client, const std::string& port = "out")
      : out_(std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, client)) {
    out_->openVirtualPort(port);
  }
  // RtMidi's JACK output frees its buffer before it closes its client, while
  // a cycle may still be reading it: the port is closed first (later cycles
  // then leave the buffer alone) and the cycle under way is waited out.
  ~SoftKeyboard() {
    out_->closePort();
    std::this_thread::sleep_for(50ms);
  }
  SoftKeyboard(const SoftKeyboard&) = delete;
  SoftKeyboard& operator=(const SoftKeyboard&) = delete;
  void Send(std::uint32_t m) {
    const std::vector<std::uint8_t> b = Bytes(m);
    out_->sendMessage(b.data(), b.size());
  }

 private:
  std::unique_ptr<RtMidiOut> out_;
};

// Runs this thread's event loop until `done` or the time is up.
template <class Pred>
bool RunUntil(Pred done, std::chrono::milliseconds limit = 3000ms) {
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

class MidiInJack : public ::testing::Test {
 protected:
  // Frames per cycle and per second: 1.3 ms cycles, as a player's
  // low-latency setup.
  virtual int Period() const { return 64; }
  virtual int Rate() const { return 48000; }

  void SetUp() override {
    std::string why;
    if (!server_.Start(Period(), why, Rate())) GTEST_SKIP() << why;
    state_.ActiveChords().Entries[0] = {"Major", "100010010000000000000000"};
    state_.ActiveChords().Count = 1;
  }

  void TearDown() override {
    if (HasFailure()) std::cerr << "JACK server " << server_.Name() << ":\n" << server_.Log() << "\n";
  }

  // A device on JACK only, attached to `state_`, counting refreshes and
  // recording what it handled.
  std::unique_ptr<MidiInDevice> MakeDevice(int hotPlugMs = 100, std::vector<MidiInDevice::Api> apis = {MidiInDevice::Api::Jack}) {
    MidiInDevice::Options o;
    o.ClientName = OwnClient;
    o.Apis = std::move(apis);
    o.HotPlugIntervalMs = hotPlugMs;
    auto d = std::make_unique<MidiInDevice>(o);
    d->Attach(state_, [this] {
      ++refreshes_;
      autoFound_ = AutoFindChord(state_.PressedKeys, state_.ActiveChords(), state_.NoteNames);
    });
    QObject::connect(d.get(), &MidiInDevice::messageHandled, [this](quint32 m, bool) {
      if (m == ConnectMark)
        connected_ = true;
      else
        handled_.push_back(m);
    });
    return d;
  }

  // A new connection carries messages from the server's next cycle on:
  // waits until a mark sent now comes through.
  void WaitConnected(SoftKeyboard& kb) {
    connected_ = false;
    ASSERT_TRUE(RunUntil([&] {
      kb.Send(ConnectMark);
      RunFor(5ms);
      return connected_;
    })) << "nothing came through the connection";
  }

  // Sends `messages` and the end mark, and waits until the device handled
  // the end mark.
  void Play(SoftKeyboard& kb, const std::vector<std::uint32_t>& messages) {
    handled_.clear();
    for (std::uint32_t m : messages) kb.Send(m);
    kb.Send(EndMark);
    ASSERT_TRUE(RunUntil([&] { return !handled_.empty() && handled_.back() == EndMark; }))
        << "the end mark did not arrive; " << handled_.size() << " messages handled";
  }

  ScratchDir dir_;
  // Synchronous, so that a busy machine delays messages but never loses
  // them.
  test::PrivateJackServer server_{dir_.File("jackd.log"), {.NamePrefix = "tonalix-midiin-", .Sync = true}};
  AppState state_;
  int refreshes_ = 0;
  std::string autoFound_;
  std::vector<std::uint32_t> handled_;
  bool connected_ = false;
};

TEST_F(MidiInJack, MessagesFromTheKeyboardLightTheKeys) {
  SoftKeyboard kb(KeyboardClient);
  auto device = MakeDevice();
  state_.MidiInMode = Switch;
  OpenMidiInDevice(state_, *device);
  ASSERT_TRUE(state_.MidiInOpen) << device->LastAttempt();
  WaitConnected(kb);
  EXPECT_EQ(device->PortName(), "JACK " + KeyboardClient + ":out");

  struct Case {
    const char* what;
    std::uint8_t mode;
    std::vector<std::uint32_t> messages;
    KeyPattern after;
    int refreshes;
  };
  const Case cases[] = {
      {"C E G held together on three channels", Switch, {On(60), On(64, 80, 5), On(67, 1, 15)}, Lit({13, 17, 20}), 3},
      {"velocity 0 and a note-off darken", Switch, {On(60), On(64), On(67), On(60, 0), NoteOff(67, 9)}, Lit({17}), 5},
      {"notes 48 and 83 light keys 1 and 36, 47 and 84 nothing", Switch, {On(47), On(48), On(83), On(84)},
       Lit({1, 36}), 2},
      {"other messages are dropped", Switch, {PackShortMessage(0xC0, 3), PackShortMessage(0xE0, 0, 70),
                                              PackShortMessage(0xB0, 7, 90)}, Lit({}), 0},
      {"the pedal keeps released keys until it goes up", Switch,
       {Pedal(127), On(60), On(64), NoteOff(60), NoteOff(64), On(67)}, Lit({13, 17, 20}), 5},
      {"Toggle: press and release lights, velocity 0 refreshes only", Toggle, {On(60), On(60, 0), NoteOff(60)},
       Lit({13}), 3},
      {"Toggle: pressing again darkens", Toggle, {On(60), On(60, 0), On(60), On(60, 0)}, Lit({}), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state_.MidiInMode = c.mode;
    state_.PressedKeys = Lit({});
    refreshes_ = 0;
    Play(kb, c.messages);
    if (HasFatalFailure()) return;
    EXPECT_EQ(state_.PressedKeys, c.after);
    EXPECT_EQ(refreshes_, c.refreshes);
    if (c.mode == Switch && device->Keyboard().PedalDown) {
      // The pedal going up darkens the two released keys with one refresh.
      refreshes_ = 0;
      Play(kb, {Pedal(0)});
      EXPECT_EQ(state_.PressedKeys, Lit({20}));
      EXPECT_EQ(refreshes_, 1);
    }
  }

  // A chord played in Switch mode is named at once.
  state_.MidiInMode = Switch;
  state_.PressedKeys = Lit({});
  Play(kb, {On(60), On(64), On(67)});
  EXPECT_EQ(autoFound_, "C Major");
  Play(kb, {NoteOff(60), NoteOff(64), NoteOff(67)});
  EXPECT_EQ(state_.PressedKeys, Lit({}));
  EXPECT_EQ(autoFound_, "");
}

TEST_F(MidiInJack, DeviceZeroIsThePortAPlayerMeans) {
  // Ports registered before the keyboard's: loop-back ports as PipeWire and
  // a2j show ALSA's, and the program's own.
  SoftKeyboard through(Unique("Midi Through"), "Midi Through Port-0");
  SoftKeyboard bridged(Unique("a2j"), "Midi Through [14] (capture): Midi Through Port-0");
  SoftKeyboard own(OwnClient, "out");
  SoftKeyboard kb(KeyboardClient);
  auto device = MakeDevice();
  state_.MidiInMode = Toggle;
  OpenMidiInDevice(state_, *device);
  ASSERT_TRUE(state_.MidiInOpen) << device->LastAttempt();
  WaitConnected(kb);
  EXPECT_EQ(device->PortName(), "JACK " + KeyboardClient + ":out");
  Play(kb, {On(72)});
  EXPECT_EQ(state_.PressedKeys, Lit({25}));
}

TEST_F(MidiInJack, OpenAndClosePerModeAndAfterTheOptions) {
  SoftKeyboard kb(KeyboardClient);
  auto device = MakeDevice(60000);

  state_.MidiInMode = Off;
  OpenMidiInPerMode(state_, *device);
  EXPECT_FALSE(state_.MidiInOpen);
  EXPECT_FALSE(device->IsOpen()) << "mode Off keeps the device closed";

  state_.MidiInMode = Switch;
  OpenMidiInPerMode(state_, *device);
  ASSERT_TRUE(state_.MidiInOpen) << device->LastAttempt();
  WaitConnected(kb);
  Play(kb, {On(60), On(64)});
  EXPECT_EQ(state_.PressedKeys, Lit({13, 17}));

  // Closing the options in Switch darkens every key, even with nothing
  // changed, and the device stays open.
  state_.PressedKeys = Lit({1, 2, 3}) + std::string(27, '1');
  MidiInAfterOptions(state_, *device);
  EXPECT_TRUE(state_.MidiInOpen);
  EXPECT_EQ(state_.PressedKeys, std::string(36, '0'));

  // In Toggle the keys stay.
  state_.MidiInMode = Toggle;
  state_.PressedKeys = Lit({5});
  MidiInAfterOptions(state_, *device);
  EXPECT_TRUE(state_.MidiInOpen);
  EXPECT_EQ(state_.PressedKeys, Lit({5}));

  // Off closes the device: notes no longer arrive.
  state_.MidiInMode = Off;
  MidiInAfterOptions(state_, *device);
  EXPECT_FALSE(state_.MidiInOpen);
  EXPECT_FALSE(device->IsOpen());
  handled_.clear();
  kb.Send(On(60));
  RunFor(300ms);
  EXPECT_TRUE(handled_.empty());
  EXPECT_EQ(state_.PressedKeys, Lit({5}));

  // Back to Toggle opens it again.
  state_.MidiInMode = Toggle;
  MidiInAfterOptions(state_, *device);
  ASSERT_TRUE(state_.MidiInOpen) << device->LastAttempt();
  WaitConnected(kb);
  Play(kb, {On(60)});
  EXPECT_EQ(state_.PressedKeys, Lit({5, 13}));

  CloseMidiInDevice(state_, *device);
  EXPECT_FALSE(state_.MidiInOpen);
  EXPECT_FALSE(device->IsOpen());
}

// A port chosen by name on the MIDI page: that one, not the first keyboard;
// unplugged and plugged in again it is connected again by itself; "none"
// keeps "in" open for what a patchbay connects; another choice after the
// options takes effect at once.
TEST_F(MidiInJack, APortChosenByNameIsTheOneAndComesBack) {
  SoftKeyboard first(Unique("first keyboard"));
  auto chosen = std::make_unique<SoftKeyboard>(KeyboardClient);
  auto device = MakeDevice(100);
  state_.MidiInMode = Toggle;
  state_.MidiInPort = "JACK " + KeyboardClient + ":out";
  OpenMidiInDevice(state_, *device);
  ASSERT_TRUE(state_.MidiInOpen) << device->LastAttempt();
  EXPECT_EQ(device->PortName(), state_.MidiInPort);
  WaitConnected(*chosen);
  Play(*chosen, {On(60)});
  EXPECT_EQ(state_.PressedKeys, Lit({13}));

  chosen.reset();
  ASSERT_TRUE(RunUntil([&] { return !state_.MidiInOpen; })) << "the unplugged port still counts as open";
  EXPECT_EQ(device->PortName(), "") << "the first keyboard does not stand in for the one chosen";
  chosen = std::make_unique<SoftKeyboard>(KeyboardClient);
  ASSERT_TRUE(RunUntil([&] { return state_.MidiInOpen; })) << "the chosen port was not connected again";
  EXPECT_EQ(device->PortName(), state_.MidiInPort);
  WaitConnected(*chosen);
  Play(*chosen, {On(64)});
  EXPECT_EQ(state_.PressedKeys, Lit({13, 17}));

  // "none": only what a patchbay connects, at once after the options.
  state_.MidiInPort = NoMidiPort;
  MidiInAfterOptions(state_, *device);
  ASSERT_TRUE(state_.MidiInOpen) << device->LastAttempt();
  EXPECT_EQ(device->PortName(), "");
  handled_.clear();
  chosen->Send(On(67));
  RunFor(200ms);
  EXPECT_TRUE(handled_.empty()) << "a port no longer chosen still sends to \"in\"";
  CloseMidiInDevice(state_, *device);
}

TEST_F(MidiInJack, AFailedOpenIsSilentKeepsTheModeAndIsRetried) {
  auto device = MakeDevice(60000);
  state_.MidiInMode = Toggle;
  ::testing::internal::CaptureStderr();
  OpenMidiInPerMode(state_, *device);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(state_.MidiInOpen);
  EXPECT_EQ(state_.MidiInMode, Toggle);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("JACK: no input port"), std::string::npos) << err;

  // The next close of the options tries again and finds the keyboard.
  SoftKeyboard kb(KeyboardClient);
  MidiInAfterOptions(state_, *device);
  ASSERT_TRUE(state_.MidiInOpen) << device->LastAttempt();
  WaitConnected(kb);
  Play(kb, {On(60)});
  EXPECT_EQ(state_.PressedKeys, Lit({13}));
}

TEST_F(MidiInJack, NoServiceAtAllIsOneLineAndStartsNoServer) {
  // A server name nobody runs; ALSA first, as on every desktop.
  test::EnvOverride otherServer("JACK_DEFAULT_SERVER", server_.Name() + "-nobody");
  test::EnvOverride mayStart("JACK_NO_START_SERVER", std::nullopt);
  auto device = MakeDevice(60000, {MidiInDevice::Api::Alsa, MidiInDevice::Api::Jack});
  state_.MidiInMode = Switch;
  ::testing::internal::CaptureStderr();
  OpenMidiInPerMode(state_, *device);
  MidiInAfterOptions(state_, *device);  // tried again, again one line
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(state_.MidiInOpen);
  EXPECT_EQ(state_.MidiInMode, Switch);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  EXPECT_NE(err.find("ALSA sequencer: "), std::string::npos) << err;
  EXPECT_NE(err.find("JACK: no server running"), std::string::npos) << err;
  test::EnvOverride probe("JACK_DEFAULT_SERVER", server_.Name() + "-nobody");
  EXPECT_FALSE(server_.Accepts()) << "a JACK server was started for the input";
}

TEST_F(MidiInJack, HotPlugOpensAndReconnects) {
  auto device = MakeDevice(100);
  state_.MidiInMode = Switch;
  ::testing::internal::CaptureStderr();
  OpenMidiInDevice(state_, *device);
  ::testing::internal::GetCapturedStderr();
  ASSERT_FALSE(state_.MidiInOpen);

  // Plugged in after start-up.
  auto kb = std::make_unique<SoftKeyboard>(KeyboardClient);
  ASSERT_TRUE(RunUntil([&] { return state_.MidiInOpen; })) << "the keyboard plugged in was not opened";
  WaitConnected(*kb);
  Play(*kb, {On(60)});
  EXPECT_EQ(state_.PressedKeys, Lit({13}));

  // Unplugged while C is held, with key 2 lit by hand: C goes dark at once
  // (no release will come for it), key 2 stays; plugged in again.
  state_.PressedKeys[1] = '1';
  refreshes_ = 0;
  kb.reset();
  ASSERT_TRUE(RunUntil([&] { return !state_.MidiInOpen; })) << "the unplugged keyboard still counts as open";
  EXPECT_EQ(state_.PressedKeys, Lit({2})) << "a key held when the keyboard went away stayed lit";
  EXPECT_EQ(refreshes_, 1);
  kb = std::make_unique<SoftKeyboard>(KeyboardClient);
  ASSERT_TRUE(RunUntil([&] { return state_.MidiInOpen; })) << "the keyboard plugged in again was not reconnected";
  WaitConnected(*kb);
  Play(*kb, {On(64)});
  EXPECT_EQ(state_.PressedKeys, Lit({2, 17}));

  // The sound server stopped while E is held and G is kept by the pedal:
  // the device counts as closed, both go dark, and it keeps looking.
  Play(*kb, {Pedal(127), On(67), NoteOff(67)});
  EXPECT_EQ(state_.PressedKeys, Lit({2, 17, 20}));
  kb.reset();
  server_.Stop();
  EXPECT_TRUE(RunUntil([&] { return !state_.MidiInOpen; })) << "the port of a stopped server still counts as open";
  EXPECT_EQ(state_.PressedKeys, Lit({2}));
  RunFor(300ms);
  EXPECT_FALSE(state_.MidiInOpen);

  // Started again, with the keyboard: found without any help, the pedal
  // forgotten.
  std::string why;
  ASSERT_TRUE(server_.Start(Period(), why, Rate())) << why;
  kb = std::make_unique<SoftKeyboard>(KeyboardClient);
  ASSERT_TRUE(RunUntil([&] { return state_.MidiInOpen; })) << "the restarted server's keyboard was not opened";
  WaitConnected(*kb);
  Play(*kb, {On(67), NoteOff(67), On(72)});
  EXPECT_EQ(state_.PressedKeys, Lit({2, 25}));

  // The mode set to Off in the options closes the port: the held key goes
  // dark with it.
  state_.MidiInMode = Off;
  refreshes_ = 0;
  MidiInAfterOptions(state_, *device);
  EXPECT_FALSE(state_.MidiInOpen);
  EXPECT_EQ(state_.PressedKeys, Lit({2}));
  EXPECT_EQ(refreshes_, 1);
}

// A JACK port carries as many events per cycle as its buffer holds, four
// bytes a frame, twelve an event: at 48 kHz barely more than the flood
// brings, so a cycle the dummy clock runs late on a busy machine would lose
// messages before they reach the device. At 192 kHz the buffers hold six
// times the flood, in cycles of 21 ms.
class MidiInJackFlood : public MidiInJack {
 protected:
  int Period() const override { return 4096; }
  int Rate() const override { return 192000; }
};

// 10 000 note messages a second for 5 s: every message is applied, in the
// order sent, and a timer on this thread stays on time.
TEST_F(MidiInJackFlood, IsAppliedInOrderAndTheThreadStaysResponsive) {
  SoftKeyboard kb(KeyboardClient);
  auto device = MakeDevice();
  state_.MidiInMode = Switch;
  OpenMidiInDevice(state_, *device);
  ASSERT_TRUE(state_.MidiInOpen) << device->LastAttempt();
  WaitConnected(kb);

  constexpr int PerMillisecond = 10, Milliseconds = 5000;
  std::vector<std::uint32_t> sent;
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> note(48, 83), kind(0, 3);
  for (int i = 0; i < PerMillisecond * Milliseconds; ++i) {
    const int n = note(random);
    switch (kind(random)) {
      case 0: sent.push_back(NoteOff(n, i % 16)); break;
      case 1: sent.push_back(On(n, 0, i % 16)); break;
      default: sent.push_back(On(n, 1 + i % 127, i % 16)); break;
    }
  }
  AppState expected = state_;
  MidiKeyboardState expectedKeyboard;
  for (std::uint32_t m : sent) HandleMidiMessage(expected, expectedKeyboard, m);
  handled_.clear();
  handled_.reserve(sent.size() + 1);
  refreshes_ = 0;

  qint64 latest = 0, lastTick = -1;
  QElapsedTimer clock;
  clock.start();
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(10);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    if (lastTick >= 0) latest = std::max(latest, now - lastTick - 10);
    lastTick = now;
  });
  tick.start();

  std::thread sender([&] {
    auto next = Clock::now();
    for (int ms = 0; ms < Milliseconds; ++ms) {
      for (int i = 0; i < PerMillisecond; ++i) kb.Send(sent[std::size_t(ms * PerMillisecond + i)]);
      next += 1ms;
      std::this_thread::sleep_until(next);
    }
    kb.Send(EndMark);
  });
  const bool ended = RunUntil([&] { return !handled_.empty() && handled_.back() == EndMark; }, 15000ms);
  sender.join();
  tick.stop();
  ASSERT_TRUE(ended) << handled_.size() << " of " << sent.size() << " messages handled";

  handled_.pop_back();
  EXPECT_EQ(device->Dropped(), 0u);
  ASSERT_EQ(handled_.size(), sent.size());
  EXPECT_TRUE(handled_ == sent) << "messages handled out of order";
  EXPECT_EQ(refreshes_, int(sent.size()));
  EXPECT_EQ(state_.PressedKeys, expected.PressedKeys);
  EXPECT_LE(latest, 50) << "the timer on the user-interface thread was " << latest << " ms late";
}

}  // namespace
}  // namespace tonalix
