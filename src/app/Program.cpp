#include "app/Program.h"

#include <QIcon>

namespace tonalix::app {

Program::Program(const std::string& programDir, const std::string& dataFile, bool newDataFile)
    : session_(programDir, dataFile, newDataFile), playback_(session_.Data(), player_), main_(session_, playback_, &midiIn_) {
  // The icon the window manager shows; the tool windows and dialogs belong
  // to the main window and need none of their own.
  QIcon icon;
  for (int size : {16, 32, 48, 64})
    icon.addFile(QStringLiteral(":/icons/tonalix-%1.png").arg(size), QSize(size, size));
  main_.setWindowIcon(icon);
  QObject::connect(&playback_, &PlaybackController::failed, &main_, &ui::MainWindow::ShowError);
}

}  // namespace tonalix::app
