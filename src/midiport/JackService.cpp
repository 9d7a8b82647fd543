// The program's own client as JACK MIDI ports: "in" handed to the listener
// and, with MIDI thru, copied to "out" in the same cycle; a playback
// written into "out" at its frames counted from the cycle that took it, so
// a synthesizer on the server renders every message at its time to the
// frame, whenever the cycles run.

#include "midiport/PortService.h"

#ifdef TONALIX_HAVE_JACK
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <thread>

#include "process/JackMessages.h"
#endif

namespace tonalix {

#ifndef TONALIX_HAVE_JACK

std::unique_ptr<OwnPorts::Service> MakeJackService(OwnPorts::Shared&, const std::string&, std::string& why) {
  why = "not built with JACK";
  return nullptr;
}

#else

namespace {

// A playback as the process thread reads it: its messages with their frames
// from the start, and whether it reports what it sends.
struct Schedule {
  std::vector<TimedMessage> Messages;
  std::vector<std::int64_t> Frames;
  bool ReportSent = false;
};

enum class CommandKind : std::uint8_t { Play, Stop, AllOff };
struct Command {
  CommandKind Kind = CommandKind::Stop;
  Schedule* What = nullptr;
};

class JackService final : public OwnPorts::Service {
 public:
  JackService(OwnPorts::Shared& shared) : Service(shared) {}

  ~JackService() override {
    // The process thread ends with the client; every schedule left is ours.
    // A client whose server has gone is left as it is: its threads have
    // ended with the server, and closing it then makes libjack (1.9.21)
    // touch what it has freed.
    if (client_ != nullptr && !gone_.load()) {
      process::JackMessages::Hold quiet(process::ProcessJackMessages(), process::JackMessages::WhileHeld::Drop);
      jack_deactivate(client_);
      jack_client_close(client_);
    }
    delete current_;
    for (Schedule* s : leaked_) delete s;
    Command c;
    while (commands_.Pop(c)) delete c.What;
    Collect();
  }

  bool Open(const std::string& name, std::string& why) {
    process::JackMessages::Hold quiet(process::ProcessJackMessages(), process::JackMessages::WhileHeld::Drop);
    jack_status_t status{};
    client_ = jack_client_open(name.c_str(), JackNoStartServer, &status);
    if (client_ == nullptr) {
      why = "no server running";
      return false;
    }
    in_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    out_ = jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (in_ == nullptr || out_ == nullptr) {
      why = "the ports could not be made";
      return false;
    }
    rate_ = jack_get_sample_rate(client_);
    jack_set_process_callback(client_, &JackService::OnProcess, this);
    jack_on_shutdown(client_, &JackService::OnShutdown, this);
    if (jack_activate(client_) != 0) {
      why = "the client could not be started";
      return false;
    }
    return true;
  }

  OwnPorts::Api Which() const override { return OwnPorts::Api::Jack; }
  bool Gone() const override { return gone_.load(); }
  std::string ClientName() const override { return client_ != nullptr ? jack_get_client_name(client_) : std::string(); }

  std::vector<std::string> List(bool sources) const override {
    std::vector<std::string> names;
    if (gone_.load()) return names;
    const char** ports =
        jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, sources ? JackPortIsOutput : JackPortIsInput);
    if (ports == nullptr) return names;
    const std::string own = ClientName() + ":";
    for (const char** p = ports; *p != nullptr; ++p)
      if (std::string(*p).rfind(own, 0) != 0) names.emplace_back(*p);
    jack_free(ports);
    return names;
  }

  bool Connect(const std::string& bare, bool source, bool connect) override {
    if (gone_.load() || jack_port_by_name(client_, bare.c_str()) == nullptr) return false;
    const std::string mine = jack_port_name(source ? in_ : out_);
    const char* from = source ? bare.c_str() : mine.c_str();
    const char* to = source ? mine.c_str() : bare.c_str();
    if (connect) {
      const int r = jack_connect(client_, from, to);
      return r == 0 || r == EEXIST;
    }
    return jack_disconnect(client_, from, to) == 0;
  }

  bool IsConnected(const std::string& bare, bool source) const override {
    if (gone_.load()) return false;
    return jack_port_connected_to(source ? in_ : out_, bare.c_str()) != 0;
  }

  void Play(const std::vector<TimedMessage>& schedule, bool report) override {
    Collect();
    auto* s = new Schedule;
    s->Messages = schedule;
    s->ReportSent = report;
    s->Frames.reserve(schedule.size());
    for (const TimedMessage& m : schedule)
      s->Frames.push_back(std::llround(std::max(0.0, m.Ms) * static_cast<double>(rate_) / 1000.0));
    playing_.store(!schedule.empty());
    if (!commands_.Push({CommandKind::Play, s})) {
      delete s;
      playing_.store(false);
    }
  }
  void Stop() override {
    Collect();
    commands_.Push({CommandKind::Stop, nullptr});
    playing_.store(false);
  }
  void AllNotesOff() override {
    commands_.Push({CommandKind::AllOff, nullptr});
    playing_.store(false);
    if (gone_.load()) return;
    // The close waits for the cycle that sends them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (pendingAllOff_.load() == 0 && !gone_.load() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    pendingAllOff_.store(0);
  }
  bool Playing() const override { return playing_.load() && !gone_.load(); }

  void Collect() override {
    Schedule* s = nullptr;
    while (done_.Pop(s)) delete s;
  }

 private:
  struct Out {
    jack_nframes_t Offset;
    std::uint32_t Message;
  };

  static void OnShutdown(void* self) {
    auto* j = static_cast<JackService*>(self);
    j->gone_.store(true);
    j->playing_.store(false);
    j->Report(0, -1);
  }

  static int OnProcess(jack_nframes_t frames, void* self) {
    static_cast<JackService*>(self)->Process(frames);
    return 0;
  }

  void Add(jack_nframes_t offset, std::uint32_t m) {
    if (outCount_ < outgoing_.size()) outgoing_[outCount_++] = {offset, m};
  }

  void Release(jack_nframes_t offset) {
    const bool report = current_ != nullptr && current_->ReportSent;
    notes_.Release([&](std::uint32_t off) {
      Add(offset, off);
      if (report) Report(off, -1);
    });
  }

  void Retire(bool report) {
    if (current_ == nullptr) return;
    if (report && current_->ReportSent) Report(0, -1);
    if (!done_.Push(current_)) leaked_.push_back(current_);  // never in practice: the ring holds 64
    current_ = nullptr;
  }

  void Process(jack_nframes_t frames) {
    outCount_ = 0;
    const std::int64_t cycleStart = jack_last_frame_time(client_);

    // What came in: to the listener, and with thru straight out again.
    void* inBuffer = jack_port_get_buffer(in_, frames);
    const jack_nframes_t count = jack_midi_get_event_count(inBuffer);
    const bool thru = shared_.Thru.load(std::memory_order_relaxed);
    for (jack_nframes_t i = 0; i < count; ++i) {
      jack_midi_event_t e;
      if (jack_midi_event_get(&e, inBuffer, i) != 0) continue;
      const std::uint32_t m = PackBytes(e.buffer, e.size);
      if (m == 0) continue;
      shared_.Input(m);
      if (thru) Add(e.time, m);
    }

    // The commands of the window thread.
    Command c;
    while (commands_.Pop(c)) {
      Release(0);
      Retire(true);
      if (c.Kind == CommandKind::Play) {
        current_ = c.What;
        next_ = 0;
        start_ = cycleStart;
      } else if (c.Kind == CommandKind::AllOff) {
        for (unsigned ch = 0; ch < 16; ++ch)
          if (notes_.UsedChannels() & (1u << ch)) Add(0, 0xB0u | ch | (123u << 8));
        pendingAllOff_.store(1);
      }
    }

    // The playback's messages that fall into this cycle, at their frames.
    if (current_ != nullptr) {
      const std::int64_t cycleEnd = cycleStart + frames;
      while (next_ < current_->Messages.size()) {
        const std::int64_t at = start_ + current_->Frames[next_];
        if (at >= cycleEnd) break;
        const TimedMessage& m = current_->Messages[next_];
        Add(static_cast<jack_nframes_t>(std::max<std::int64_t>(0, at - cycleStart)), m.Message);
        notes_.Track(m.Message);
        const unsigned status = m.Message & 0xF0u;
        if (current_->ReportSent && (status == 0x90u || status == 0x80u)) Report(m.Message, m.Group);
        ++next_;
      }
      if (next_ >= current_->Messages.size()) {
        Retire(true);
        playing_.store(false);
      }
    }

    // Out in the order of their frames (JACK wants them so).
    std::stable_sort(outgoing_.begin(), outgoing_.begin() + static_cast<std::ptrdiff_t>(outCount_),
                     [](const Out& a, const Out& b) { return a.Offset < b.Offset; });
    void* outBuffer = jack_port_get_buffer(out_, frames);
    jack_midi_clear_buffer(outBuffer);
    for (std::size_t i = 0; i < outCount_; ++i) {
      std::uint8_t bytes[3] = {std::uint8_t(outgoing_[i].Message), std::uint8_t(outgoing_[i].Message >> 8),
                               std::uint8_t(outgoing_[i].Message >> 16)};
      jack_midi_event_write(outBuffer, std::min<jack_nframes_t>(outgoing_[i].Offset, frames - 1), bytes,
                            MessageSize(outgoing_[i].Message));
    }
  }

  jack_client_t* client_ = nullptr;
  jack_port_t* in_ = nullptr;
  jack_port_t* out_ = nullptr;
  jack_nframes_t rate_ = 48000;
  std::atomic<bool> gone_{false};
  std::atomic<bool> playing_{false};
  std::atomic<int> pendingAllOff_{0};
  SpscRing<Command, 64> commands_;
  SpscRing<Schedule*, 64> done_;
  std::vector<Schedule*> leaked_;

  // The process thread's own.
  Schedule* current_ = nullptr;
  std::size_t next_ = 0;
  std::int64_t start_ = 0;
  NotesOn notes_;
  std::array<Out, 1024> outgoing_{};
  std::size_t outCount_ = 0;
};

}  // namespace

std::unique_ptr<OwnPorts::Service> MakeJackService(OwnPorts::Shared& shared, const std::string& clientName,
                                                   std::string& why) {
  auto service = std::make_unique<JackService>(shared);
  if (!service->Open(clientName, why)) return nullptr;
  return service;
}

#endif

}  // namespace tonalix
