#include "app/Program.h"

#include <QIcon>

#include "ui/dialogs/MidiOptionsPage.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/frame/SessionState.h"
#include "ui/main/WindowRegistry.h"

namespace tonalix::app {

namespace {

MidiInDevice::Options InputAt(OwnPorts& ports) {
  MidiInDevice::Options o;
  o.Ports = &ports;
  return o;
}

}  // namespace

Program::Program(const std::string& programDir, const std::string& dataFile, bool newDataFile)
    : midiIn_(InputAt(ports_)),
      session_(programDir, dataFile, newDataFile),
      playback_(session_.Data(), player_, &ports_),
      main_(session_, playback_, &midiIn_) {
  // The icon the window manager shows; the tool windows and dialogs belong
  // to the main window and need none of their own.
  QIcon icon;
  for (int size : {16, 32, 48, 64})
    icon.addFile(QStringLiteral(":/icons/tonalix-%1.png").arg(size), QSize(size, size));
  main_.setWindowIcon(icon);
  QObject::connect(&playback_, &PlaybackController::failed, &main_, &ui::MainWindow::ShowError);

  // The keys sounding during a playback, for every window that shows them.
  ui::SessionState& events = session_.State();
  QObject::connect(&playback_, &PlaybackController::soundingChanged, &events, &ui::SessionState::SoundingKeysChanged);

  // The program's own ports exist while it runs, whatever is chosen, so a
  // patchbay can wire them; the output follows the choices of the options.
  QObject::connect(&events, &ui::SessionState::optionsChanged, &ports_, [this] { ApplyMidiPorts(); });
}

void Program::CreateWindows(const std::function<void(int)>& windowCreated) {
  main_.CreateWindows(windowCreated);
  // The options dialog, when it is made, gets the MIDI page over the ports.
  main_.Windows().WhenMade(ui::DialogId::Options, [this](ui::DialogFrame* dialog) {
    if (auto* options = dynamic_cast<ui::OptionsDialog*>(dialog)) options->AddPage(new ui::MidiOptionsPage(&ports_));
  });
}

void Program::StartPorts() {
  // Looking for the sound servers costs the start nothing the user sees.
  ports_.Start();
  ApplyMidiPorts();
}

void Program::ApplyMidiPorts() {
  const AppState& s = session_.Data();
  ports_.ChooseDestination(s.MidiOutPort == NoMidiPort ? std::string() : s.MidiOutPort);
  ports_.SetThru(s.MidiThru);
}

}  // namespace tonalix::app
