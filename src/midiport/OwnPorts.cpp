/*
 * Spreads each call over up to two sound services, kept in slots by Api, and joins their answers.
 * Port names carry a service prefix: Find picks the slot by it, and the rest of the name goes to
 * the service. A timer reruns Check, which empties the slots of services that have gone and has
 * Start fill them again. Reports come back through a queued DrainReports, which turns them into
 * signals.
 */
#include "midiport/OwnPorts.h"

#include <thread>

#include "midiport/PortService.h"

namespace tonalix {

namespace {

// Both prefixes are five characters long, and the substr(5) calls below rely on it: "JACK
// synth:midi_in" becomes "synth:midi_in".
const char* Prefix(OwnPorts::Api api) { return api == OwnPorts::Api::Jack ? "JACK " : "ALSA "; }
const char* Title(OwnPorts::Api api) { return api == OwnPorts::Api::Jack ? "JACK" : "ALSA sequencer"; }
// Slot order is fixed, whatever the order in options_.Apis; services_ and why_ need two entries
// for it.
std::size_t Index(OwnPorts::Api api) { return api == OwnPorts::Api::Jack ? 1 : 0; }

}  // namespace

OwnPorts::OwnPorts(QObject* parent) : OwnPorts(Options{}, parent) {}

OwnPorts::OwnPorts(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)), shared_(std::make_unique<Shared>()) {
  shared_->Owner = this;
  services_.resize(2);
  why_.assign(2, "not tried");
  check_.setInterval(options_.CheckIntervalMs);
  connect(&check_, &QTimer::timeout, this, &OwnPorts::Check);
}

// The notes are released while the services still exist, and the services go while shared_, which
// they hold by reference, is still alive.
OwnPorts::~OwnPorts() {
  check_.stop();
  AllNotesOff();
  SetInputListener(nullptr);
  services_.clear();
}

// May be called again: a filled slot is skipped, and the timer's interval starts anew.
bool OwnPorts::Start() {
  started_ = true;
  check_.start();
  bool changed = false;
  for (Api api : options_.Apis) {
    std::unique_ptr<Service>& slot = services_[Index(api)];
    // A service that has gone still fills its slot, so Check has to reset it before Start can make
    // another.
    if (slot) continue;
    std::string why;
    slot = api == Api::Jack ? MakeJackService(*shared_, options_.ClientName, why)
                            : MakeAlsaService(*shared_, options_.ClientName, why);
    why_[Index(api)] = slot ? std::string() : why;
    changed = changed || slot != nullptr;
  }
  if (changed) {
    // Connected before the signal, so a slot reading the connection finds it made.
    if (!destination_.empty()) ConnectDestination(destination_);
    emit servicesChanged();
  }
  return HasService();
}

void OwnPorts::Check() {
  bool changed = false;
  for (std::unique_ptr<Service>& s : services_) {
    if (s && s->Gone()) {
      // Which() has to be read before the reset destroys the service.
      why_[Index(s->Which())] = "the server has gone";
      s.reset();
      changed = true;
    }
  }
  // Emitted before Start tries again, so the summary can still say that the server has gone; a
  // successful Start emits a second time.
  if (changed) emit servicesChanged();
  Start();
  // Also undoes a disconnection made elsewhere: the chosen port is wired again at the next check.
  if (!destination_.empty() && !IsDestinationConnected(destination_)) ConnectDestination(destination_);
  for (std::unique_ptr<Service>& s : services_)
    if (s) s->Collect();
}

bool OwnPorts::HasService() const {
  for (const std::unique_ptr<Service>& s : services_)
    if (s && !s->Gone()) return true;
  return false;
}

bool OwnPorts::HasService(Api api) const {
  const std::unique_ptr<Service>& s = services_[Index(api)];
  return s && !s->Gone();
}

std::string OwnPorts::ServiceSummary() const {
  std::string text;
  for (Api api : options_.Apis) {
    if (!text.empty()) text += "\n";
    text += Title(api);
    text += ": ";
    const std::unique_ptr<Service>& s = services_[Index(api)];
    if (s && !s->Gone())
      text += "client " + s->ClientName();
    else
      text += why_[Index(api)].empty() ? std::string("not available") : why_[Index(api)];
  }
  return text;
}

std::string OwnPorts::ClientName(Api api) const {
  const std::unique_ptr<Service>& s = services_[Index(api)];
  return s ? s->ClientName() : std::string();
}

bool OwnPorts::OnService(const std::string& name, Api api) { return name.rfind(Prefix(api), 0) == 0; }

// An empty name matches neither prefix and gives null, which the callers turn into false.
OwnPorts::Service* OwnPorts::Find(const std::string& portName) const {
  for (const std::unique_ptr<Service>& s : services_)
    if (s && !s->Gone() && OnService(portName, s->Which())) return s.get();
  return nullptr;
}

// Goes by the order of options_.Apis, not of the slots. With one reporter, a note played on both
// services is signalled once.
OwnPorts::Service* OwnPorts::Reporter() const {
  for (Api api : options_.Apis) {
    const std::unique_ptr<Service>& s = services_[Index(api)];
    if (s && !s->Gone()) return s.get();
  }
  return nullptr;
}

std::vector<PortInfo> OwnPorts::Sources() const {
  std::vector<PortInfo> ports;
  for (Api api : options_.Apis) {
    const std::unique_ptr<Service>& s = services_[Index(api)];
    if (!s || s->Gone()) continue;
    for (const std::string& bare : s->List(true)) ports.push_back({Prefix(api) + bare});
  }
  return ports;
}

std::vector<PortInfo> OwnPorts::Destinations() const {
  std::vector<PortInfo> ports;
  for (Api api : options_.Apis) {
    const std::unique_ptr<Service>& s = services_[Index(api)];
    if (!s || s->Gone()) continue;
    for (const std::string& bare : s->List(false)) ports.push_back({Prefix(api) + bare});
  }
  return ports;
}

bool OwnPorts::ConnectSource(const std::string& name, bool connect) {
  Service* s = Find(name);
  return s != nullptr && s->Connect(name.substr(5), true, connect);
}

bool OwnPorts::ConnectDestination(const std::string& name, bool connect) {
  Service* s = Find(name);
  return s != nullptr && s->Connect(name.substr(5), false, connect);
}

bool OwnPorts::IsSourceConnected(const std::string& name) const {
  Service* s = Find(name);
  return s != nullptr && s->IsConnected(name.substr(5), true);
}

bool OwnPorts::IsDestinationConnected(const std::string& name) const {
  Service* s = Find(name);
  return s != nullptr && s->IsConnected(name.substr(5), false);
}

void OwnPorts::ChooseDestination(const std::string& name) {
  if (name == destination_) {
    if (!name.empty() && !IsDestinationConnected(name)) ConnectDestination(name);
    return;
  }
  // The port chosen before is let go; connections made in a patchbay stay.
  if (!destination_.empty()) ConnectDestination(destination_, false);
  // Kept even when the port is not there now; Check connects it later.
  destination_ = name;
  if (!destination_.empty()) ConnectDestination(destination_);
}

void OwnPorts::SetInputListener(MidiInputListener* listener) {
  // Input counts itself in before it loads the listener, so storing first and then waiting for
  // zero leaves no call on the old one. Calling this from inside OnMidiIn would wait for itself
  // forever.
  shared_->Listener.store(listener);
  // A call under way on a service's thread has loaded the old listener:
  // it is waited out.
  while (shared_->InCallbacks.load() != 0) std::this_thread::yield();
}

void OwnPorts::SetThru(bool on) { shared_->Thru.store(on); }
bool OwnPorts::Thru() const { return shared_->Thru.load(); }

bool OwnPorts::Play(const std::vector<TimedMessage>& schedule) {
  Service* reporter = Reporter();
  if (reporter == nullptr) return false;
  // Every running service plays the schedule. On JACK, replacing a reported playback also reports
  // the old one's end, so playbackEnded can arrive while the new one runs.
  for (const std::unique_ptr<Service>& s : services_)
    if (s && !s->Gone()) s->Play(schedule, s.get() == reporter);
  return true;
}

void OwnPorts::Stop() {
  for (const std::unique_ptr<Service>& s : services_)
    if (s && !s->Gone()) s->Stop();
}

bool OwnPorts::Playing() const {
  for (const std::unique_ptr<Service>& s : services_)
    if (s && !s->Gone() && s->Playing()) return true;
  return false;
}

// Can block the calling thread: the JACK service waits up to about 200 ms for its cycle.
void OwnPorts::AllNotesOff() {
  for (const std::unique_ptr<Service>& s : services_)
    if (s && !s->Gone()) s->AllNotesOff();
}

std::uint64_t OwnPorts::DroppedReports() const { return shared_->DroppedReports.load(std::memory_order_relaxed); }

void OwnPorts::DrainReports() {
  // Cleared before the queues are emptied: a report pushed meanwhile then posts another drain.
  // Cleared afterwards, it could be left lying with no call under way.
  shared_->DrainPosted.store(false);
  std::atomic_thread_fence(std::memory_order_seq_cst);
  for (const std::unique_ptr<Service>& s : services_) {
    if (!s) continue;
    SentReport r;
    while (s->Reports.Pop(r)) {
      // Zero cannot be a channel message, whose status byte is at least 0x80. Note-offs from a
      // JACK release arrive as sent with group -1, for example 0x3C80 for note 60 on the first
      // channel.
      if (r.Message == 0)
        emit playbackEnded();
      else
        emit sent(r.Message, r.Group);
    }
  }
}

}  // namespace tonalix
