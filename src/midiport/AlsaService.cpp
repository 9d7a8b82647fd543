// The program's own client on the ALSA sequencer: a reader thread hands what
// arrives at "in" to the listener (and, with MIDI thru, sends it on from
// "out"); a sender thread sends a playback from "out" at its times.

#include "midiport/PortService.h"

#ifdef TONALIX_HAVE_ALSA
#include <alsa/asoundlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace tonalix {

#ifndef TONALIX_HAVE_ALSA

// Offers one ALSA sequencer client behind the OwnPorts service interface; a build without ALSA
// gets only this factory, which gives a reason and returns null. With ALSA, callers, the reader
// and the sender share one sequencer handle under one mutex. Port calls go straight to ALSA, while
// playback calls leave a command that the sender picks up. Incoming events become packed messages
// for the shared listener, and outgoing messages take the reverse conversion.
std::unique_ptr<OwnPorts::Service> MakeAlsaService(OwnPorts::Shared&, const std::string&, std::string& why) {
  why = "not built with ALSA";
  return nullptr;
}

#else

namespace {

void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

// A short message as a sequencer event, and back.
bool ToEvent(std::uint32_t m, snd_seq_event_t& ev) {
  // The status byte is lowest, then the two data bytes: 0x643C90 is a note-on for channel 0, key
  // 60, velocity 100.
  const unsigned char ch = m & 0x0F, d1 = (m >> 8) & 0x7F, d2 = (m >> 16) & 0x7F;
  switch (m & 0xF0) {
    case 0x90: snd_seq_ev_set_noteon(&ev, ch, d1, d2); return true;
    case 0x80: snd_seq_ev_set_noteoff(&ev, ch, d1, d2); return true;
    case 0xA0: snd_seq_ev_set_keypress(&ev, ch, d1, d2); return true;
    case 0xB0: snd_seq_ev_set_controller(&ev, ch, d1, d2); return true;
    case 0xC0: snd_seq_ev_set_pgmchange(&ev, ch, d1); return true;
    case 0xD0: snd_seq_ev_set_chanpress(&ev, ch, d1); return true;
    // The 14-bit value, low seven bits first, is shifted to ALSA's signed range: data bytes 0 and
    // 64 give 8192 - 8192 = 0, the centre; 0 and 0 give -8192.
    case 0xE0: snd_seq_ev_set_pitchbend(&ev, ch, int(d1 | (d2 << 7)) - 8192); return true;
    default: return false;
  }
}

// Returns 0 for event types with no short message here. That cannot be mistaken for a message,
// since each packed status has its top bit set.
std::uint32_t FromEvent(const snd_seq_event_t& ev) {
  auto pack = [](unsigned status, unsigned d1, unsigned d2) {
    return std::uint32_t(status | ((d1 & 0x7F) << 8) | ((d2 & 0x7F) << 16));
  };
  switch (ev.type) {
    case SND_SEQ_EVENT_NOTEON: return pack(0x90 | ev.data.note.channel, ev.data.note.note, ev.data.note.velocity);
    case SND_SEQ_EVENT_NOTEOFF: return pack(0x80 | ev.data.note.channel, ev.data.note.note, ev.data.note.velocity);
    case SND_SEQ_EVENT_KEYPRESS: return pack(0xA0 | ev.data.note.channel, ev.data.note.note, ev.data.note.velocity);
    case SND_SEQ_EVENT_CONTROLLER:
      return pack(0xB0 | ev.data.control.channel, ev.data.control.param, ev.data.control.value);
    case SND_SEQ_EVENT_PGMCHANGE: return pack(0xC0 | ev.data.control.channel, ev.data.control.value, 0);
    case SND_SEQ_EVENT_CHANPRESS: return pack(0xD0 | ev.data.control.channel, ev.data.control.value, 0);
    case SND_SEQ_EVENT_PITCHBEND: {
      // Undoes the shift in ToEvent: a centred bend of 0 becomes 8192, sent as data bytes 0 and
      // 64. The mask keeps the result within 14 bits.
      const unsigned v = unsigned(ev.data.control.value + 8192) & 0x3FFF;
      return pack(0xE0 | ev.data.control.channel, v & 0x7F, v >> 7);
    }
    default: return 0;
  }
}

class AlsaService final : public OwnPorts::Service {
 public:
  explicit AlsaService(OwnPorts::Shared& shared) : Service(shared) {}

  // Also cleans up after an Open that failed halfway: the handles keep their null or -1 marks and
  // the threads are not joinable. Both threads are joined before the sequencer and the descriptor
  // they use are closed.
  ~AlsaService() override {
    {
      // Set under the lock so that the sender cannot test its wait condition, miss the change and
      // then sleep through the notification.
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    // The reader sleeps in poll, which a condition variable cannot wake. The counter is not read
    // back, so the descriptor stays readable until the reader sees it.
    if (wakeFd_ >= 0) {
      const std::uint64_t one = 1;
      (void)::write(wakeFd_, &one, sizeof one);
    }
    if (reader_.joinable()) reader_.join();
    if (sender_.joinable()) sender_.join();
    if (seq_ != nullptr) snd_seq_close(seq_);
    if (wakeFd_ >= 0) ::close(wakeFd_);
  }

  bool Open(const std::string& name, std::string& why) {
    if (::access("/dev/snd/seq", R_OK | W_OK) != 0) {
      why = "no /dev/snd/seq";
      return false;
    }
    snd_lib_error_set_handler(SilentAlsaError);
    // Non-blocking mode lets the reader drain the input until nothing is left; a blocking read
    // would wait there with the mutex held.
    if (snd_seq_open(&seq_, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK) < 0) {
      seq_ = nullptr;
      why = "the sequencer could not be opened";
      return false;
    }
    snd_seq_set_client_name(seq_, name.c_str());
    client_ = snd_seq_client_id(seq_);
    const unsigned type = SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION;
    // Capabilities are named from the other client's side: others write to "in" and read from
    // "out".
    in_ = snd_seq_create_simple_port(seq_, "in", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE, type);
    out_ = snd_seq_create_simple_port(seq_, "out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ, type);
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (in_ < 0 || out_ < 0 || wakeFd_ < 0) {
      why = "the ports could not be made";
      return false;
    }
    // The threads start last, because they use the handle, the port numbers and the wake
    // descriptor set above.
    reader_ = std::thread([this] { Read(); });
    sender_ = std::thread([this] { Send(); });
    return true;
  }

  OwnPorts::Api Which() const override { return OwnPorts::Api::Alsa; }
  bool Gone() const override { return false; }
  std::string ClientName() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    snd_seq_client_info_t* info = nullptr;
    snd_seq_client_info_alloca(&info);
    if (snd_seq_get_client_info(seq_, info) < 0) return {};
    return snd_seq_client_info_get_name(info);
  }

  std::vector<std::string> List(bool sources) const override {
    std::vector<std::string> names;
    std::lock_guard<std::mutex> lock(mutex_);
    const unsigned need = sources ? SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ
                                  : SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
    snd_seq_client_info_t* c = nullptr;
    snd_seq_port_info_t* p = nullptr;
    snd_seq_client_info_alloca(&c);
    snd_seq_port_info_alloca(&p);
    // ALSA's queries return the next entry after the given number, so -1 starts at the first one.
    // The port number is reset in the same way for each client.
    snd_seq_client_info_set_client(c, -1);
    while (snd_seq_query_next_client(seq_, c) >= 0) {
      const int id = snd_seq_client_info_get_client(c);
      if (id == client_ || id == SND_SEQ_CLIENT_SYSTEM) continue;
      snd_seq_port_info_set_client(p, id);
      snd_seq_port_info_set_port(p, -1);
      while (snd_seq_query_next_port(seq_, p) >= 0) {
        // Both flags are required: the port must allow the direction and also let others subscribe
        // to it.
        if ((snd_seq_port_info_get_capability(p) & need) != need) continue;
        if (snd_seq_port_info_get_capability(p) & SND_SEQ_PORT_CAP_NO_EXPORT) continue;
        names.push_back(std::string(snd_seq_client_info_get_name(c)) + ":" + snd_seq_port_info_get_name(p));
      }
    }
    return names;
  }

  bool Connect(const std::string& bare, bool source, bool connect) override {
    int client = -1, port = -1;
    // Address takes the mutex itself, so it has to finish before the lock below; the mutex is not
    // recursive.
    if (!Address(bare, source, client, port)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    int r;
    if (source)
      r = connect ? snd_seq_connect_from(seq_, in_, client, port) : snd_seq_disconnect_from(seq_, in_, client, port);
    else
      r = connect ? snd_seq_connect_to(seq_, out_, client, port) : snd_seq_disconnect_to(seq_, out_, client, port);
    // ALSA answers -EBUSY when the subscription already exists, so connecting twice counts as
    // success. Disconnecting ports that are not connected returns false.
    return r == 0 || (connect && r == -EBUSY);
  }

  bool IsConnected(const std::string& bare, bool source) const override {
    int client = -1, port = -1;
    if (!Address(bare, source, client, port)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    snd_seq_port_subscribe_t* sub = nullptr;
    snd_seq_port_subscribe_alloca(&sub);
    snd_seq_addr_t own{static_cast<unsigned char>(client_), static_cast<unsigned char>(source ? in_ : out_)};
    snd_seq_addr_t other{static_cast<unsigned char>(client), static_cast<unsigned char>(port)};
    // A subscription runs from sender to receiver: for a source the other port sends to "in",
    // otherwise "out" sends to the other port.
    snd_seq_port_subscribe_set_sender(sub, source ? &other : &own);
    snd_seq_port_subscribe_set_dest(sub, source ? &own : &other);
    return snd_seq_get_port_subscription(seq_, sub) == 0;
  }

  void Play(const std::vector<TimedMessage>& schedule, bool report) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      pending_ = schedule;
      pendingReport_ = report;
      command_ = Cmd::Play;
      // Set here and not by the sender, so Playing() is true as soon as Play returns. An empty
      // schedule leaves it false.
      playing_ = !schedule.empty();
    }
    wake_.notify_all();
  }
  void Stop() override { Issue(Cmd::Stop); }
  void AllNotesOff() override {
    Issue(Cmd::AllOff);
    std::unique_lock<std::mutex> lock(mutex_);
    // The sender clears the command only after sending the note-offs, so a normal return means
    // they have gone out. After 200 ms the call returns regardless.
    idle_.wait_for(lock, std::chrono::milliseconds(200), [this] { return command_ == Cmd::None; });
  }
  bool Playing() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return playing_;
  }

 private:
  enum class Cmd { None, Play, Stop, AllOff };

  // There is a single command slot, so a newer command replaces one not yet picked up: a Stop
  // straight after Play can keep the schedule from starting at all.
  void Issue(Cmd c) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      command_ = c;
      playing_ = false;
    }
    wake_.notify_all();
  }

  // A bare name "client:port" as an address; the first port of that name.
  bool Address(const std::string& bare, bool source, int& client, int& port) const {
    std::lock_guard<std::mutex> lock(mutex_);
    snd_seq_client_info_t* c = nullptr;
    snd_seq_port_info_t* p = nullptr;
    snd_seq_client_info_alloca(&c);
    snd_seq_port_info_alloca(&p);
    const unsigned need = source ? SND_SEQ_PORT_CAP_READ : SND_SEQ_PORT_CAP_WRITE;
    snd_seq_client_info_set_client(c, -1);
    while (snd_seq_query_next_client(seq_, c) >= 0) {
      const int id = snd_seq_client_info_get_client(c);
      if (id == client_) continue;
      snd_seq_port_info_set_client(p, id);
      snd_seq_port_info_set_port(p, -1);
      while (snd_seq_query_next_port(seq_, p) >= 0) {
        if ((snd_seq_port_info_get_capability(p) & need) != need) continue;
        if (bare == std::string(snd_seq_client_info_get_name(c)) + ":" + snd_seq_port_info_get_name(p)) {
          client = id;
          port = snd_seq_port_info_get_port(p);
          return true;
        }
      }
    }
    return false;
  }

  // Under the lock: one message from "out" to its subscribers, now.
  void SendNow(std::uint32_t m) {
    snd_seq_event_t ev;
    snd_seq_ev_clear(&ev);
    if (!ToEvent(m, ev)) return;
    snd_seq_ev_set_source(&ev, static_cast<unsigned char>(out_));
    snd_seq_ev_set_subs(&ev);
    snd_seq_ev_set_direct(&ev);
    snd_seq_event_output_direct(seq_, &ev);
  }

  void Read() {
    const int count = snd_seq_poll_descriptors_count(seq_, POLLIN);
    // One extra entry, the last, holds the wake descriptor beside ALSA's own.
    std::vector<pollfd> fds(static_cast<std::size_t>(count) + 1);
    snd_seq_poll_descriptors(seq_, fds.data(), static_cast<unsigned>(count), POLLIN);
    fds.back() = {wakeFd_, POLLIN, 0};
    for (;;) {
      if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) return;
      if (fds.back().revents != 0) return;
      std::unique_lock<std::mutex> lock(mutex_);
      if (quit_) return;
      snd_seq_event_t* ev = nullptr;
      while (snd_seq_event_input(seq_, &ev) >= 0 && ev != nullptr) {
        if (ev->dest.port != in_) continue;
        const std::uint32_t m = FromEvent(*ev);
        if (m == 0) continue;
        // The listener runs without the mutex, so it may call methods that lock it and does not
        // hold up the sender. The message was copied into `m`, so the event itself is no longer
        // needed.
        lock.unlock();
        shared_.Input(m);
        lock.lock();
        if (shared_.Thru.load(std::memory_order_relaxed)) SendNow(m);
      }
    }
  }

  void Send() {
    using Clock = std::chrono::steady_clock;
    // Held for the whole loop except during the waits; commands can therefore arrive only while
    // the sender sleeps.
    std::unique_lock<std::mutex> lock(mutex_);
    std::vector<TimedMessage> current;
    bool report = false;
    std::size_t next = 0;
    Clock::time_point start;
    NotesOn notes;
    auto release = [&] {
      notes.Release([&](std::uint32_t off) {
        SendNow(off);
        if (report) Report(off, -1);
      });
    };
    for (;;) {
      if (quit_) return;
      if (command_ != Cmd::None) {
        // Comes before the new command is applied, because the note-offs belong to the old
        // playback and are reported according to its `report` setting.
        release();
        // Message 0 marks the end of a playback. One that ran to its end has already reported it
        // below, and its `next` equals the size, so it is not reported twice.
        if (report && next < current.size()) Report(0, -1);
        current.clear();
        next = 0;
        if (command_ == Cmd::Play) {
          current = std::move(pending_);
          report = pendingReport_;
          start = Clock::now();
        } else if (command_ == Cmd::AllOff) {
          // Controller 123 is MIDI's All Notes Off. For channel 2 the bit tested is 4 and the
          // message is 0x7BB2.
          for (unsigned ch = 0; ch < 16; ++ch)
            if (notes.UsedChannels() & (1u << ch)) SendNow(0xB0u | ch | (123u << 8));
        }
        command_ = Cmd::None;
        idle_.notify_all();
      }
      if (next >= current.size()) {
        wake_.wait(lock, [this] { return quit_ || command_ != Cmd::None; });
        continue;
      }
      // Each time counts from the start, not from the previous message, so delays do not add up.
      // 20.8333 ms becomes 20833 microseconds; a message already due goes out at once.
      const auto due = start + std::chrono::microseconds(std::llround(current[next].Ms * 1000.0));
      if (Clock::now() < due) {
        wake_.wait_until(lock, due, [this] { return quit_ || command_ != Cmd::None; });
        // Back to the top after the wait, so that a quit or a command which ended it early is
        // handled before anything more is sent.
        continue;
      }
      const TimedMessage& m = current[next++];
      SendNow(m.Message);
      notes.Track(m.Message);
      const unsigned status = m.Message & 0xF0u;
      // Controllers, program changes and other messages are sent but not reported.
      if (report && (status == 0x90u || status == 0x80u)) Report(m.Message, m.Group);
      if (next >= current.size()) {
        playing_ = false;
        if (report) Report(0, -1);
      }
    }
  }

  snd_seq_t* seq_ = nullptr;
  int client_ = -1, in_ = -1, out_ = -1;
  int wakeFd_ = -1;
  // Guards the command fields and, while both threads run, the calls on `seq_` apart from the
  // reader's poll setup.
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  bool quit_ = false;
  Cmd command_ = Cmd::None;
  std::vector<TimedMessage> pending_;
  bool pendingReport_ = false;
  bool playing_ = false;
  std::thread reader_, sender_;
};

}  // namespace

std::unique_ptr<OwnPorts::Service> MakeAlsaService(OwnPorts::Shared& shared, const std::string& clientName,
                                                   std::string& why) {
  auto service = std::make_unique<AlsaService>(shared);
  // On failure the half-opened service is destroyed on return, which closes whatever Open had
  // obtained; `why` already holds the reason.
  if (!service->Open(clientName, why)) return nullptr;
  return service;
}

#endif

}  // namespace tonalix
