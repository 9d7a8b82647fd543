#include "midiin/MidiInDevice.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>

namespace tonalix {

namespace {

// Ports a player would not mean as the first keyboard: the ALSA kernel's
// loop-back ports (also as JACK and PipeWire bridge them) and PipeWire's own
// sequencer clients.
bool IsPlayerPort(const std::string& bare) {
  if (bare.find("Midi Through") != std::string::npos) return false;
  if (bare.rfind("PipeWire-System", 0) == 0 || bare.rfind("PipeWire-RT-Event", 0) == 0) return false;
  return true;
}

const char* ServiceName(MidiInDevice::Api api) {
  return api == MidiInDevice::Api::Alsa ? "ALSA sequencer" : "JACK";
}

std::string Bare(const std::string& name) { return name.size() > 5 ? name.substr(5) : std::string(); }

}  // namespace

MidiInDevice::MidiInDevice(QObject* parent) : MidiInDevice(Options{}, parent) {}

MidiInDevice::MidiInDevice(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)), queue_(new std::uint32_t[QueueSize]) {
  if (options_.Ports != nullptr) {
    ports_ = options_.Ports;
  } else {
    OwnPorts::Options o;
    o.Apis = options_.Apis;
    o.ClientName = options_.ClientName;
    o.CheckIntervalMs = options_.HotPlugIntervalMs;
    ownPorts_ = std::make_unique<OwnPorts>(o);
    ports_ = ownPorts_.get();
  }
  ports_->SetInputListener(this);
  hotPlug_.setInterval(options_.HotPlugIntervalMs);
  connect(&hotPlug_, &QTimer::timeout, this, &MidiInDevice::CheckPorts);
}

MidiInDevice::~MidiInDevice() {
  state_ = nullptr;  // whoever owned the state may be gone
  Close();
  ports_->SetInputListener(nullptr);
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

std::string MidiInDevice::PortName() const { return open_ ? openPortName_ : std::string(); }

std::string MidiInDevice::Choice() const {
  if (state_ == nullptr || state_->MidiInPort.empty()) return FirstKeyboardPort;
  return state_->MidiInPort;
}

bool MidiInDevice::OwnClientPort(const std::string& bare) const {
  // Ports of clients of our name ("Tonalix", and "Tonalix-01" when JACK
  // found it taken) are never opened.
  const std::string& own = options_.ClientName;
  if (own.empty() || bare.rfind(own, 0) != 0) return false;
  const char next = bare.size() > own.size() ? bare[own.size()] : ':';
  return next == ':' || next == '-';
}

// --- opening and closing ------------------------------------------------

bool MidiInDevice::Open() {
  wanted_ = true;
  hotPlug_.start();
  if (IsOpen()) return true;
  std::string tried;
  const bool ok = TryOpen(tried);
  lastAttempt_ = tried;
  return ok;
}

void MidiInDevice::Close() {
  wanted_ = false;
  hotPlug_.stop();
  ClosePort();
}

bool MidiInDevice::TryOpen(std::string& tried) {
  // A service started since the last try is found.
  ports_->Start();
  const std::string choice = Choice();
  const std::string summary = ports_->ServiceSummary();
  for (Api api : options_.Apis) {
    if (!tried.empty()) tried += "; ";
    tried += ServiceName(api);
    tried += ": ";
    if (!ports_->HasService(api)) {
      // The service's own line of the summary says why.
      const std::string head = std::string(ServiceName(api)) + ": ";
      const std::size_t at = summary.find(head);
      std::string why = at == std::string::npos ? std::string("not available") : summary.substr(at + head.size());
      why = why.substr(0, why.find('\n'));
      tried += why;
      continue;
    }
    if (choice == NoMidiPort) {
      // Only what a patchbay connects.
      open_ = true;
      openPortName_.clear();
      tried += "listening at \"in\"";
      break;
    }
    std::string source;
    int seen = 0;
    for (const PortInfo& p : ports_->Sources()) {
      if (!OwnPorts::OnService(p.Name, api)) continue;
      ++seen;
      if (choice == FirstKeyboardPort) {
        if (IsPlayerPort(Bare(p.Name)) && !OwnClientPort(Bare(p.Name))) {
          source = p.Name;
          break;
        }
      } else if (p.Name == choice) {
        source = p.Name;
        break;
      }
    }
    if (source.empty()) {
      if (choice != FirstKeyboardPort)
        tried += "\"" + choice + "\" is not there";
      else
        tried += seen == 0 ? std::string("no input port")
                           : "no input port but Midi Through or our own (" + std::to_string(seen) + ")";
      continue;
    }
    if (!ports_->ConnectSource(source)) {
      tried += "\"" + Bare(source) + "\" did not open";
      continue;
    }
    open_ = true;
    openPortName_ = source;
    tried += "opened \"" + Bare(source) + "\"";
    break;
  }
  if (open_) {
    openChoice_ = choice;
    accepting_.store(true);
  }
  return open_;
}

void MidiInDevice::ClosePort() {
  accepting_.store(false);
  if (open_ && !openPortName_.empty()) ports_->ConnectSource(openPortName_, false);
  open_ = false;
  openPortName_.clear();
  openChoice_.clear();
  // What is still queued came from a port that is closed now.
  head_.store(tail_.load(std::memory_order_acquire), std::memory_order_release);
  // No release comes for what the player held: the keys the input keeps lit
  // go dark (refresh path 2), the keys lit by hand stay.
  const bool released = state_ != nullptr && ReleaseMidiKeys(*state_, keyboard_);
  keyboard_ = MidiKeyboardState{};
  if (released && litKeysChanged_) litKeysChanged_();
}

// --- hot-plug -----------------------------------------------------------

bool MidiInDevice::StillThere() {
  if (openChoice_ != Choice()) return false;  // another port was chosen
  if (openPortName_.empty()) return ports_->HasService();
  for (const PortInfo& p : ports_->Sources())
    if (p.Name == openPortName_) return ports_->IsSourceConnected(openPortName_) || ports_->ConnectSource(openPortName_);
  return false;
}

void MidiInDevice::CheckPorts() {
  if (!wanted_) return;
  // The program's ports themselves: a server that has gone is let go, one
  // that is there again gets them anew.
  if (ownPorts_) ownPorts_->Check();
  const bool wasOpen = IsOpen();
  if (wasOpen && StillThere()) return;
  if (wasOpen) ClosePort();
  std::string tried;
  TryOpen(tried);
  if (state_ != nullptr) state_->MidiInOpen = IsOpen();
  if (IsOpen() != wasOpen) emit openChanged(IsOpen());
}

// --- messages -----------------------------------------------------------

void MidiInDevice::OnMidiIn(std::uint32_t message) {
  if (accepting_.load(std::memory_order_acquire)) Push(message);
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
