#pragma once
// The program's own MIDI client, there while the program runs: a client
// named after the program ("Tonalix") with an input port "in" and an output
// port "out", on the ALSA sequencer and as JACK MIDI ports on a running JACK
// server (never one started for us), on both where both run. A patchbay can
// wire them without the program being told; the program itself connects the
// ports the user chose by name.
//
// One client with two ports is what a patchbay shows as one program. RtMidi
// makes a client per input or output object (a second one comes out as
// "Tonalix-01" on JACK), so the client is made here with libasound and
// libjack directly.
//
// Threads: every call comes from the thread the object lives in (the
// user-interface thread). What arrives at "in" is handed to the input
// listener on the service's own thread (JACK's process thread, the ALSA
// reader); a playback is sent on the service's thread at its times (in the
// JACK cycle to the frame, by a sender thread on ALSA), and what was sent is
// reported back to this thread through a lock-free queue and a queued call.

#include <QObject>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tonalix {

// One short message at its time from the start of a playback.
struct TimedMessage {
  double Ms = 0;
  std::uint32_t Message = 0;  // status | data1 << 8 | data2 << 16
  int Group = -1;             // which note group of the playback it belongs to
  bool operator==(const TimedMessage&) const = default;
};

// Another program's port, as patchbays show it.
struct PortInfo {
  std::string Name;  // "JACK synth:midi_in", "ALSA FLUID Synth (1234):Synth input port (1234:0)"
  bool operator==(const PortInfo&) const = default;
};

// Gets what arrives at the input port, on the service's thread: it must
// neither block nor allocate.
class MidiInputListener {
 public:
  virtual ~MidiInputListener() = default;
  virtual void OnMidiIn(std::uint32_t message) = 0;
};

class OwnPorts : public QObject {
  Q_OBJECT
 public:
  enum class Api { Alsa, Jack };
  struct Options {
    // The services, in this order (the first that runs reports what it sent).
    std::vector<Api> Apis{Api::Alsa, Api::Jack};
    // The client's name; JACK adds "-01" and so on when it is taken.
    std::string ClientName = "Tonalix";
    // How often a service that is not there (or has gone) is looked for.
    int CheckIntervalMs = 2000;
  };

  explicit OwnPorts(QObject* parent = nullptr);
  explicit OwnPorts(Options options, QObject* parent = nullptr);
  // Releases every note still sounding ("all notes off") and closes the
  // client.
  ~OwnPorts() override;
  OwnPorts(const OwnPorts&) = delete;
  OwnPorts& operator=(const OwnPorts&) = delete;

  // Makes the client on every service that runs now and is not made yet;
  // true when at least one service has it. Starts the regular check, which
  // does the same and drops a service whose server has gone.
  bool Start();
  // The check: a service that has gone is dropped, one that is there again
  // is made anew (its ports then exist again); the output port chosen is
  // connected again when it is there.
  void Check();

  bool HasService() const;
  bool HasService(Api api) const;
  // One line per service: "ALSA sequencer: client Tonalix" or
  // "JACK: no server running".
  std::string ServiceSummary() const;
  // The client's name on a service as it was given ("Tonalix", "Tonalix-01").
  std::string ClientName(Api api) const;
  const Options& options() const { return options_; }

  // The other programs' ports, on every service: those that send (for "in")
  // and those that receive (for "out"). The client's own ports are left out.
  std::vector<PortInfo> Sources() const;
  std::vector<PortInfo> Destinations() const;

  // Connects or disconnects a source to "in", or "out" to a destination, by
  // name. False when there is no such port (or the service says no).
  bool ConnectSource(const std::string& name, bool connect = true);
  bool ConnectDestination(const std::string& name, bool connect = true);
  bool IsSourceConnected(const std::string& name) const;
  bool IsDestinationConnected(const std::string& name) const;
  // The name of the service a port name belongs to ("JACK ..." or "ALSA ...").
  static bool OnService(const std::string& name, Api api);

  // The output port chosen by name (empty: none); "out" is connected to it
  // now when it is there and whenever it comes back.
  void ChooseDestination(const std::string& name);
  const std::string& ChosenDestination() const { return destination_; }

  // The listener of what arrives at "in"; null stops the handing over. When
  // this returns, the old listener is called no more.
  void SetInputListener(MidiInputListener* listener);
  // MIDI thru: what arrives at "in" is sent from "out" at once (channel
  // messages; the channel is kept).
  void SetThru(bool on);
  bool Thru() const;

  // Sends `schedule` (times from now) from "out" on every service; what an
  // earlier playback still holds is released first. False when no service
  // has the client.
  bool Play(const std::vector<TimedMessage>& schedule);
  // Drops the rest of the playback and releases every note it started.
  void Stop();
  // True from Play until the last message has been sent (or Stop, or the
  // service went away).
  bool Playing() const;
  // Note-offs for every note still on and "all notes off" on every channel
  // a playback used.
  void AllNotesOff();

  // Messages lost because the window thread was stalled past the report
  // queue's size.
  std::uint64_t DroppedReports() const;

  struct Shared;
  class Service;

 signals:
  // A message of a playback has been sent (note-ons and note-offs), in order,
  // from the first service that runs; `group` as in the schedule.
  void sent(quint32 message, int group);
  // The playback has ended (sent everything, was stopped or lost its service).
  void playbackEnded();
  // A service came or went.
  void servicesChanged();

 private:
  void DrainReports();
  Service* Find(const std::string& portName) const;
  Service* Reporter() const;

  Options options_;
  std::unique_ptr<Shared> shared_;
  std::vector<std::unique_ptr<Service>> services_;  // by Api, made or not
  std::vector<std::string> why_;                    // per Api: why there is none
  std::string destination_;
  QTimer check_;
  bool started_ = false;
};

}  // namespace tonalix
