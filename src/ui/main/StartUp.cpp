#include "ui/main/StartUp.h"

#include <QApplication>
#include <QFont>
#include <cstdlib>

#include "midiout/SequencerPlayer.h"
#include "ui/dialogs/Splash.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/HintManager.h"
#include "ui/widgets/SingleInstance.h"

namespace tonalix::ui {

namespace {
bool IsSet(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}
}  // namespace

void PreferX11OnWayland() {
  if (IsSet("WAYLAND_DISPLAY") && IsSet("DISPLAY") && !IsSet("QT_QPA_PLATFORM"))
    ::setenv("QT_QPA_PLATFORM", "xcb;wayland", 0);
}

int RunTonalix(int argc, char** argv) {
  PreferX11OnWayland();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tonalix"));
  QApplication::setApplicationDisplayName(TMainform::Caption);
  // The windows are laid out to the pixel for an 8-point sans-serif face;
  // "Arial" resolves to its metric-compatible Liberation face.
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  QApplication::setFont(font);

  // 1. The splash, painted before anything else happens.
  auto* splash = new TDlgSplash();
  splash->showAndPaint();

  // 2. One instance per user: a second start brings the first to the front
  //    and ends before it reads anything.
  SingleInstance guard;
  if (!guard.tryBecomePrimary()) {
    delete splash;
    return 0;
  }

  // The SoundFont loads in the background while the windows are made.
  SequencerPlayer::Instance().StartLoading();
  HintManager::applyStyle(false);

  TMainform mainform(QCoreApplication::applicationDirPath());
  QObject::connect(&guard, &SingleInstance::activationRequested, &mainform, &TMainform::BringToFront);
  splash->lightLed(1);

  // 3. The other windows in their order, one LED after each.
  mainform.CreateWindows([splash](int k) { splash->lightLed(k); });
  delete splash;

  // The main window shows; its first activation shows the tool windows.
  mainform.show();
  return app.exec();
}

}  // namespace tonalix::ui
