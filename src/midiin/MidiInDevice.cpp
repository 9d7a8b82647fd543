#include "midiin/MidiInDevice.h"

#include <rtmidi/RtMidi.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <algorithm>

#include "process/JackMessages.h"
#include "process/JackServer.h"

namespace tonalix {

namespace {

// Our own port on the service, which the player's port is connected to.
const std::string InputPortName = "MIDI In";

// Ports a player would not mean: the ALSA kernel's loop-back ports (also as
// JACK and PipeWire bridge them), PipeWire's own sequencer clients, and the
// ports of this program's own client.
bool IsPlayerPort(const std::string& name, const std::string& ownClient) {
  if (name.find("Midi Through") != std::string::npos) return false;
  if (name.rfind("PipeWire-System", 0) == 0 || name.rfind("PipeWire-RT-Event", 0) == 0) return false;
  if (!ownClient.empty() && name.rfind(ownClient, 0) == 0) {
    const char next = name.size() > ownClient.size() ? name[ownClient.size()] : ':';
    if (next == ':' || next == '-') return false;
  }
  return true;
}

const char* ServiceName(MidiInDevice::Api api) {
  return api == MidiInDevice::Api::Alsa ? "ALSA sequencer" : "JACK";
}

// While the device tries a service or looks at its ports, what libjack says
// about a server that is not there is dropped: the one line of a failed open
// sums it up. RtMidi's own reports come through each RtMidiIn's error
// callback.
class QuietService {
 public:
  QuietService() : hold_(process::ProcessJackMessages(), process::JackMessages::WhileHeld::Drop) {}

 private:
  process::JackMessages::Hold hold_;
};

bool Compiled(RtMidi::Api api) {
  std::vector<RtMidi::Api> apis;
  RtMidi::getCompiledApi(apis);
  return std::find(apis.begin(), apis.end(), api) != apis.end();
}

}  // namespace

struct MidiInDevice::Service {
  Api Which;
  std::unique_ptr<RtMidiIn> In;
  std::string LastError;  // the service's last report on this thread
};

MidiInDevice::MidiInDevice(QObject* parent) : MidiInDevice(Options{}, parent) {}

MidiInDevice::MidiInDevice(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)), queue_(new std::uint32_t[QueueSize]) {
  hotPlug_.setInterval(options_.HotPlugIntervalMs);
  connect(&hotPlug_, &QTimer::timeout, this, &MidiInDevice::CheckPorts);
}

MidiInDevice::~MidiInDevice() {
  state_ = nullptr;  // whoever owned the state may be gone
  Close();
}

void MidiInDevice::Attach(AppState& state, std::function<void()> litKeysChanged) {
  state_ = &state;
  litKeysChanged_ = std::move(litKeysChanged);
}

void MidiInDevice::Detach() {
  // The owner is going away: the close reaches nothing of its state.
  state_ = nullptr;
  litKeysChanged_ = nullptr;
  Close();
}

std::string MidiInDevice::PortName() const {
  if (open_ == nullptr) return {};
  return std::string(open_->Which == Api::Jack ? "JACK " : "ALSA ") + openPortName_;
}

// --- opening and closing ------------------------------------------------

bool MidiInDevice::Open() {
  wanted_ = true;
  hotPlug_.start();
  if (IsOpen()) return true;
  // An explicit open starts afresh, so a sound server started since the
  // last try is found.
  DropServices();
  std::string tried;
  const bool ok = TryOpen(tried);
  lastAttempt_ = tried;
  return ok;
}

void MidiInDevice::Close() {
  wanted_ = false;
  hotPlug_.stop();
  DropServices();
}

bool MidiInDevice::EnsureService(Api api, std::string& why) {
  std::unique_ptr<Service>& slot = api == Api::Alsa ? alsa_ : jack_;
  if (slot) return true;
  if (api == Api::Alsa && ::access("/dev/snd/seq", R_OK | W_OK) != 0) {
    why = "no /dev/snd/seq";
    return false;
  }
  const RtMidi::Api rtApi = api == Api::Alsa ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK;
  // RtMidi writes to std::cerr what goes wrong while it makes its object,
  // before an error callback can be set: it is asked for a service only
  // once that service can be had.
  if (!Compiled(rtApi)) {
    why = "not built into RtMidi";
    return false;
  }
  QuietService quiet;
  if (api == Api::Jack && !process::JackServerAnswers(options_.ClientName)) {
    why = "no server running";
    return false;
  }
  auto service = std::make_unique<Service>();
  service->Which = api;
  try {
    service->In = std::make_unique<RtMidiIn>(rtApi, options_.ClientName);
  } catch (const RtMidiError& e) {
    why = e.getMessage();
    return false;
  }
  Service* raw = service.get();
  service->In->setErrorCallback(
      [](RtMidiError::Type, const std::string& text, void* data) {
        auto* s = static_cast<Service*>(data);
        // Reports from the service's own thread are not ours to keep.
        const QCoreApplication* app = QCoreApplication::instance();
        if (app != nullptr && QThread::currentThread() == app->thread()) s->LastError = text;
      },
      raw);
  if (api == Api::Jack) {
    // The server may have gone in between: RtMidi then has no client, and
    // says so at its next try.
    service->In->getPortCount();
    if (service->LastError.find("JACK server not running") != std::string::npos) {
      why = "no server running";
      return false;
    }
  }
  service->In->setCallback(&MidiInDevice::OnMessage, this);
  service->In->ignoreTypes(true, true, true);  // short messages only
  slot = std::move(service);
  return true;
}

bool MidiInDevice::TryOpen(std::string& tried) {
  for (Api api : options_.Apis) {
    if (!tried.empty()) tried += "; ";
    tried += ServiceName(api);
    tried += ": ";
    std::string why;
    if (!EnsureService(api, why)) {
      tried += why.empty() ? "not available" : why;
      continue;
    }
    Service& s = api == Api::Alsa ? *alsa_ : *jack_;
    QuietService quiet;
    const unsigned count = s.In->getPortCount();
    unsigned chosen = count;
    std::string name;
    for (unsigned i = 0; i < count && chosen == count; ++i) {
      name = s.In->getPortName(i);
      if (IsPlayerPort(name, options_.ClientName)) chosen = i;
    }
    if (chosen == count) {
      tried += count == 0 ? std::string("no input port")
                          : "no input port but Midi Through or our own (" + std::to_string(count) + ")";
      continue;
    }
    s.LastError.clear();
    try {
      s.In->openPort(chosen, InputPortName);
    } catch (const RtMidiError& e) {
      s.LastError = e.getMessage();
    }
    if (!s.In->isPortOpen()) {
      tried += "\"" + name + "\" did not open";
      if (!s.LastError.empty()) tried += " (" + s.LastError + ")";
      continue;
    }
    open_ = &s;
    openPortName_ = name;
    tried += "opened \"" + name + "\"";
    // The other service is not needed while this port is open.
    (api == Api::Alsa ? jack_ : alsa_).reset();
    return true;
  }
  return false;
}

void MidiInDevice::ClosePort() {
  if (open_ != nullptr) {
    QuietService quiet;
    open_->In->closePort();  // stops the service's thread
  }
  open_ = nullptr;
  openPortName_.clear();
  // What is still queued came from a port that is closed now.
  head_.store(tail_.load(std::memory_order_acquire), std::memory_order_release);
  // No release comes for what the player held: the keys the input keeps lit
  // go dark (refresh path 2), the keys lit by hand stay.
  const bool released = state_ != nullptr && ReleaseMidiKeys(*state_, keyboard_);
  keyboard_ = MidiKeyboardState{};
  if (released && litKeysChanged_) litKeysChanged_();
}

void MidiInDevice::DropServices() {
  ClosePort();
  QuietService quiet;
  alsa_.reset();
  jack_.reset();
}

// --- hot-plug -----------------------------------------------------------

bool MidiInDevice::OpenPortStillListed() {
  QuietService quiet;
  const unsigned count = open_->In->getPortCount();
  for (unsigned i = 0; i < count; ++i)
    if (open_->In->getPortName(i) == openPortName_) return true;
  return false;
}

void MidiInDevice::CheckPorts() {
  if (!wanted_) return;
  const bool wasOpen = IsOpen();
  if (wasOpen && OpenPortStillListed()) return;
  if (wasOpen) {
    // The port went away, perhaps with its whole service (a sound server
    // stopped): the service is made afresh, so that one started again is
    // found.
    std::unique_ptr<Service>& service = open_->Which == Api::Alsa ? alsa_ : jack_;
    ClosePort();
    QuietService quiet;
    service.reset();
  }
  std::string tried;
  TryOpen(tried);
  if (state_ != nullptr) state_->MidiInOpen = IsOpen();
  if (IsOpen() != wasOpen) emit openChanged(IsOpen());
}

// --- messages -----------------------------------------------------------

void MidiInDevice::OnMessage(double, std::vector<unsigned char>* message, void* self) {
  if (message == nullptr || message->empty() || message->size() > 3) return;
  const std::uint8_t status = (*message)[0];
  if (status < 0x80 || status >= 0xF0) return;  // short channel messages only
  const std::uint8_t d1 = message->size() > 1 ? (*message)[1] : 0;
  const std::uint8_t d2 = message->size() > 2 ? (*message)[2] : 0;
  static_cast<MidiInDevice*>(self)->Push(PackShortMessage(status, d1, d2));
}

void MidiInDevice::Push(std::uint32_t message) {
  const std::size_t tail = tail_.load(std::memory_order_relaxed);
  if (tail - head_.load(std::memory_order_acquire) >= QueueSize) {
    dropped_.fetch_add(1, std::memory_order_relaxed);
  } else {
    queue_[tail % QueueSize] = message;
    tail_.store(tail + 1, std::memory_order_release);
  }
  // One posted drain at a time; the drain takes everything queued by then.
  if (!drainPosted_.exchange(true))
    QMetaObject::invokeMethod(this, &MidiInDevice::Drain, Qt::QueuedConnection);
}

void MidiInDevice::Drain() {
  // Cleared before the queue is read: a message pushed from here on is read
  // below or posts a drain of its own.
  drainPosted_.store(false);
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (draining_) return;  // a refresh ran an event loop; the outer drain goes on
  draining_ = true;
  // A long run yields to the event loop now and then, so timers and input
  // stay on time during a flood.
  constexpr int Batch = 256;
  int handled = 0;
  for (;;) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) break;
    if (handled == Batch) {
      if (!drainPosted_.exchange(true))
        QMetaObject::invokeMethod(this, &MidiInDevice::Drain, Qt::QueuedConnection);
      break;
    }
    const std::uint32_t message = queue_[head % QueueSize];
    head_.store(head + 1, std::memory_order_release);
    ++handled;
    bool refresh = false;
    if (state_ != nullptr) {
      refresh = HandleMidiMessage(*state_, keyboard_, message);
      if (refresh && litKeysChanged_) litKeysChanged_();
    }
    emit messageHandled(message, refresh);
  }
  draining_ = false;
}

}  // namespace tonalix
