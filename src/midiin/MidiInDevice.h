#pragma once
// The MIDI input device: the first input port a player would mean, on the
// ALSA sequencer or, when ALSA is not there or offers none, on a running JACK
// server (never one started for us). RtMidi calls back on a thread of its
// own; each short message goes into a lock-free queue that the user-interface
// thread drains in arrival order, one message at a time, so nothing of the
// application state is touched anywhere else. While the device is wanted, a
// cheap check every couple of seconds on the user-interface thread opens a
// keyboard plugged in later and reconnects one plugged in again.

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

class RtMidiIn;

namespace tonalix {

class MidiInDevice : public QObject {
  Q_OBJECT
 public:
  enum class Api { Alsa, Jack };
  struct Options {
    // The services tried, in this order.
    std::vector<Api> Apis{Api::Alsa, Api::Jack};
    // Our client's name on the service; ports of clients of this name (JACK
    // adds "-01" and so on when it is taken) are never opened.
    std::string ClientName = "Tonalix";
    // The hot-plug check while the device is wanted.
    int HotPlugIntervalMs = 2000;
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
  bool IsOpen() const { return open_ != nullptr; }
  // What the last Open tried, one line ("ALSA sequencer: ...; JACK: ...").
  const std::string& LastAttempt() const { return lastAttempt_; }
  // "JACK keyboard:out" or "ALSA USB Keyboard:USB Keyboard MIDI 1 24:0".
  std::string PortName() const;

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
  struct Service;

  static void OnMessage(double, std::vector<unsigned char>* message, void* self);
  void Push(std::uint32_t message);
  void Drain();
  bool TryOpen(std::string& tried);
  bool EnsureService(Api api, std::string& why);
  void ClosePort();
  void DropServices();
  bool OpenPortStillListed();

  Options options_;
  AppState* state_ = nullptr;
  std::function<void()> litKeysChanged_;
  MidiKeyboardState keyboard_;

  std::unique_ptr<Service> alsa_;
  std::unique_ptr<Service> jack_;
  Service* open_ = nullptr;   // the service whose port is open
  std::string openPortName_;
  bool wanted_ = false;       // Open called and not yet closed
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
