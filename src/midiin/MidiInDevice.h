#pragma once
// The MIDI input device: the program's own input port "in" (OwnPorts), with
// the port the user chose connected to it: by name, or the first input port
// a player would mean, on the ALSA sequencer or, when ALSA is not there or
// offers none, on a running JACK server (never one started for us); with the
// choice "none" only what a patchbay connects. The port's service calls back
// on a thread of its own; each short message goes into a lock-free queue
// that the user-interface thread drains in arrival order, one message at a
// time, so nothing of the application state is touched anywhere else. While
// the device is wanted, a cheap check every couple of seconds on the
// user-interface thread opens a keyboard plugged in later and reconnects one
// plugged in again (also the one chosen by name, and after a restarted JACK
// server).

#include <QObject>
#include <QTimer>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/AppState.h"
#include "model/MidiNotes.h"

#include "midiport/OwnPorts.h"

namespace tonalix {

class MidiInDevice : public QObject, private MidiInputListener {
  Q_OBJECT
 public:
  using Api = OwnPorts::Api;
  struct Options {
    // The services tried, in this order.
    std::vector<Api> Apis{Api::Alsa, Api::Jack};
    // Our client's name on the service; ports of clients of this name (JACK
    // adds "-01" and so on when it is taken) are never opened.
    std::string ClientName = "Tonalix";
    // The hot-plug check while the device is wanted.
    int HotPlugIntervalMs = 2000;
    // The program's own ports, shared with the MIDI output; null: the
    // device makes its own client of `ClientName` on `Apis`.
    OwnPorts* Ports = nullptr;
  };

  explicit MidiInDevice(QObject* parent = nullptr);
  explicit MidiInDevice(Options options, QObject* parent = nullptr);
  ~MidiInDevice() override;
  MidiInDevice(const MidiInDevice&) = delete;
  MidiInDevice& operator=(const MidiInDevice&) = delete;

  // The state every message edits, and refresh path 2, run after each
  // message that asks for it. The hot-plug check keeps `MidiInOpen` of this
  // state up to date.
  void Attach(AppState& state, std::function<void()> litKeysChanged);
  // Closes the device and forgets the state (its owner is going away).
  void Detach();

  // Opens device number 0 and starts input; true when a port is open (also
  // when it was open already). Until Close, the hot-plug check keeps trying.
  bool Open();
  // Stops input and closes the port; messages not yet handled are dropped.
  // Whenever the port closes, here or because the hot-plug check found it
  // gone, the keys it kept lit in Switch mode go dark (ReleaseMidiKeys),
  // with one refresh.
  void Close();
  bool IsOpen() const { return open_; }
  // Open for another input port than the one chosen now.
  bool ChoiceChanged() const { return open_ && openChoice_ != Choice(); }
  // What the last Open tried, one line ("ALSA sequencer: ...; JACK: ...").
  const std::string& LastAttempt() const { return lastAttempt_; }
  // The port connected to "in": "JACK keyboard:out" or "ALSA USB
  // Keyboard:USB Keyboard MIDI 1"; empty while closed or with the choice
  // "none".
  std::string PortName() const;
  // The ports the device listens at.
  OwnPorts& Ports() { return *ports_; }

  // The keys held and kept by the pedal on the player's keyboard.
  const MidiKeyboardState& Keyboard() const { return keyboard_; }
  MidiKeyboardState& Keyboard() { return keyboard_; }

  // Messages lost because the user-interface thread was stalled for longer
  // than the queue holds (65 536 messages).
  std::uint64_t Dropped() const { return dropped_.load(std::memory_order_relaxed); }

  // The hot-plug check, also run by the timer.
  void CheckPorts();

 signals:
  // After each message has been applied on the user-interface thread.
  void messageHandled(quint32 message, bool refreshed);
  // The hot-plug check opened or lost the port.
  void openChanged(bool open);

 private:
  void OnMidiIn(std::uint32_t message) override;
  void Push(std::uint32_t message);
  void Drain();
  bool TryOpen(std::string& tried);
  void ClosePort();
  bool StillThere();
  bool OwnClientPort(const std::string& bare) const;
  std::string Choice() const;

  Options options_;
  std::unique_ptr<OwnPorts> ownPorts_;  // when none were handed in
  OwnPorts* ports_ = nullptr;
  AppState* state_ = nullptr;
  std::function<void()> litKeysChanged_;
  MidiKeyboardState keyboard_;

  bool open_ = false;
  std::string openPortName_;  // the source connected to "in", if any
  std::string openChoice_;    // the choice it was opened for
  bool wanted_ = false;       // Open called and not yet closed
  std::atomic<bool> accepting_{false};
  std::string lastAttempt_;
  QTimer hotPlug_;

  // Single producer (the service's thread), single consumer (this thread).
  static constexpr std::size_t QueueSize = 1u << 16;
  std::unique_ptr<std::uint32_t[]> queue_;
  std::atomic<std::size_t> head_{0};  // next to read, written by the consumer
  std::atomic<std::size_t> tail_{0};  // next to write, written by the producer
  std::atomic<bool> drainPosted_{false};
  std::atomic<std::uint64_t> dropped_{0};
  bool draining_ = false;
};

}  // namespace tonalix
