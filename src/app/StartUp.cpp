#include "app/StartUp.h"

#include <QApplication>
#include <QFile>
#include <memory>

#include "midiin/MidiInDevice.h"
#include "midiout/PlaybackController.h"
#include "datafile/DataLocation.h"
#include "datafile/ProgramDirectory.h"
#include "midiout/SequencerPlayer.h"
#include "model/AppState.h"
#include "ui/dialogs/SplashWindow.h"
#include "ui/frame/Program.h"
#include "app/CommandLine.h"
#include "app/EndSignals.h"
#include "app/ExposureWatch.h"
#include "app/Program.h"
#include "ui/main/MainWindow.h"
#include "ui/main/WindowRegistry.h"
#include "ui/widgets/FocusMarkStyle.h"
#include "ui/widgets/HintManager.h"
#include "app/SingleInstance.h"

namespace tonalix::app {

int RunTonalix(int argc, char** argv) {
  // The program folder as the file system's bytes, whatever their encoding;
  // the guard and the session name the same data file by it.
  std::string programDir = ProgramDirectoryFromExecutable();
  // The command line before the toolkit: --version and --help answer
  // without a display, a bad option ends here.
  const CommandLine commandLine = ParseCommandLine(argc, argv, programDir);
  if (commandLine.Action == CommandLineAction::Exit) return WriteCommandLineOutput(commandLine);
  WriteCommandLineOutput(commandLine);  // a note, for a data file still to be made

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tonalix"));
  // The menu entry and the window manager find the program by this name.
  QApplication::setDesktopFileName(QStringLiteral("tonalix"));
  // The program's title "Tonalix 4.0" is its main window's title. It is not
  // set as the application's display name: the toolkit appends that to the
  // title of every other window ("Tonalix — Tonalix 4.0").
  // The platform's style with a clear mark on the control that has the focus.
  QApplication::setStyle(new ui::FocusMarkStyle);
  ui::UseProgramFont();

  // 1. The splash. It is shown first; the instance check runs while the
  //    window system maps it, and it is painted before the first window is
  //    made.
  auto splash = std::make_unique<ui::SplashWindow>();
  splash->showCentred();

  // 2. One instance per data file: a second start with the same data file
  //    brings the first to the front (on this display) or says that it runs
  //    on another one, and ends before it reads anything.
  if (programDir.empty()) programDir = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  AppState files;
  SetDataFileNames(files, programDir, commandLine.DataFile);
  SingleInstance guard(QFile::decodeName(files.DataFileName.c_str()), SingleInstance::currentDisplay());
  if (!guard.tryBecomePrimary()) return guard.reportSecondStart();

  ui::HintManager::applyStyle(false);
  splash->paintWhenShown();

  // The devices, the session and the windows, made in their order.
  app::Program program(programDir, commandLine.DataFile, commandLine.NewDataFile);
  ui::MainWindow& mainform = program.Main();
  SequencerPlayer& player = program.Player();
  QObject::connect(&guard, &SingleInstance::activationRequested, &mainform, &ui::MainWindow::BringToFront);
  // The synthesizer, its libraries and the SoundFont load in the background
  // once the windows are on the screen, so that on a machine with few
  // processors the loading slows neither their making nor the window
  // manager placing them. A Play pressed before that starts the loading
  // itself and plays when it is done.
  QObject::connect(&mainform, &ui::MainWindow::WindowsShown, &player, [&mainform, &program, &player] {
    ExposureWatch::WhenExposed(mainform.Windows().Windows(), 2000, [&program, &player] {
      player.StartLoading();
      program.StartPorts();
    });
  });
  splash->lightLed(1);

  // 3. The other windows in their order, one LED after each.
  program.CreateWindows([&splash](int k) { splash->lightLed(k); });
  splash.reset();

  // Signals, the session manager and a lost window system end with the
  // close's save too.
  EndSignals ends(mainform);

  // The main window shows, and its first activation, which shows the tool
  // windows, follows at once instead of a turn of the event loop later.
  mainform.ShowInStoredState();
  mainform.FormActivate();
  return app.exec();
}

}  // namespace tonalix::app
