#pragma once
// Inside the program's own MIDI client: what one sound service (the ALSA
// sequencer, a JACK server) does for it, and what the services share.

#include <QMetaObject>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "midiport/OwnPorts.h"

namespace tonalix {

// A queue of one producer thread and one consumer thread, without locks.
template <class T, std::size_t Size>
class SpscRing {
  static_assert((Size & (Size - 1)) == 0, "a power of two");

 public:
  bool Push(const T& item) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) >= Size) return false;
    items_[tail % Size] = item;
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }
  bool Pop(T& item) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return false;
    item = items_[head % Size];
    head_.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<T, Size> items_{};
  std::atomic<std::size_t> head_{0};
  std::atomic<std::size_t> tail_{0};
};

// What a service sent, for the window thread. Message 0 ends a playback.
struct SentReport {
  std::uint32_t Message = 0;
  std::int32_t Group = -1;
};

struct OwnPorts::Shared {
  OwnPorts* Owner = nullptr;
  std::atomic<MidiInputListener*> Listener{nullptr};
  std::atomic<int> InCallbacks{0};
  std::atomic<bool> Thru{false};
  std::atomic<bool> DrainPosted{false};
  std::atomic<std::uint64_t> DroppedReports{0};

  // On a service's thread: one message arrived at "in".
  void Input(std::uint32_t message) {
    InCallbacks.fetch_add(1);
    if (MidiInputListener* l = Listener.load()) l->OnMidiIn(message);
    InCallbacks.fetch_sub(1);
  }
  // On a service's thread: the window thread is to drain the reports.
  void PostDrain() {
    if (!DrainPosted.exchange(true))
      QMetaObject::invokeMethod(Owner, [o = Owner] { o->DrainReports(); }, Qt::QueuedConnection);
  }
};

class OwnPorts::Service {
 public:
  explicit Service(Shared& shared) : shared_(shared) {}
  virtual ~Service() = default;
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  virtual Api Which() const = 0;
  // The server went away; the service is to be dropped.
  virtual bool Gone() const = 0;
  virtual std::string ClientName() const = 0;
  // Ports of other clients by their bare names ("client:port").
  virtual std::vector<std::string> List(bool sources) const = 0;
  virtual bool Connect(const std::string& bare, bool source, bool connect) = 0;
  virtual bool IsConnected(const std::string& bare, bool source) const = 0;
  virtual void Play(const std::vector<TimedMessage>& schedule, bool report) = 0;
  virtual void Stop() = 0;
  virtual void AllNotesOff() = 0;
  virtual bool Playing() const = 0;
  // Frees what the service's thread has finished with (window thread).
  virtual void Collect() {}

  static constexpr std::size_t ReportSize = 1u << 12;
  SpscRing<SentReport, ReportSize> Reports;

 protected:
  void Report(std::uint32_t message, int group) {
    if (!Reports.Push({message, group})) shared_.DroppedReports.fetch_add(1, std::memory_order_relaxed);
    shared_.PostDrain();
  }
  Shared& shared_;
};

// Notes on, per channel and note, as a service's thread keeps them to
// release what a playback leaves sounding.
class NotesOn {
 public:
  // Notes a message starts or ends.
  void Track(std::uint32_t m) {
    const unsigned status = m & 0xF0u, channel = m & 0x0Fu, note = (m >> 8) & 0x7Fu, velocity = (m >> 16) & 0x7Fu;
    if (status == 0x90u && velocity > 0) {
      on_[channel * 128 + note] = true;
      used_ |= 1u << channel;
    } else if (status == 0x80u || status == 0x90u) {
      on_[channel * 128 + note] = false;
    } else if ((m & 0xF0u) >= 0x80u && (m & 0xF0u) < 0xF0u) {
      used_ |= 1u << channel;
    }
  }
  // Calls `send` with a note-off for every note on, then forgets them.
  template <class Send>
  void Release(Send&& send) {
    for (unsigned i = 0; i < on_.size(); ++i) {
      if (!on_[i]) continue;
      on_[i] = false;
      send(0x80u | (i / 128) | ((i % 128) << 8));
    }
  }
  std::uint16_t UsedChannels() const { return used_; }

 private:
  std::array<bool, 16 * 128> on_{};
  std::uint16_t used_ = 0;
};

// Made only when the service runs; null with the reason in `why` otherwise.
std::unique_ptr<OwnPorts::Service> MakeJackService(OwnPorts::Shared& shared, const std::string& clientName,
                                                   std::string& why);
std::unique_ptr<OwnPorts::Service> MakeAlsaService(OwnPorts::Shared& shared, const std::string& clientName,
                                                   std::string& why);

// A channel message of up to three bytes as one 32-bit value, or 0.
inline std::uint32_t PackBytes(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 3 || data[0] < 0x80 || data[0] >= 0xF0) return 0;
  std::uint32_t m = data[0];
  if (size > 1) m |= std::uint32_t(data[1] & 0x7F) << 8;
  if (size > 2) m |= std::uint32_t(data[2] & 0x7F) << 16;
  return m;
}
// How many bytes a channel message has (program change and channel
// pressure: two).
inline std::size_t MessageSize(std::uint32_t m) {
  const unsigned status = m & 0xF0u;
  return status == 0xC0u || status == 0xD0u ? 2 : 3;
}

}  // namespace tonalix
