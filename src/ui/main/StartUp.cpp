#include "ui/main/StartUp.h"

#include <QApplication>
#include <QAbstractNativeEventFilter>
#include <xcb/xcb.h>
#include <QWidget>
#include <cstdio>
namespace { struct DbgFilter : QAbstractNativeEventFilter {
  bool nativeEventFilter(const QByteArray&, void* m, qintptr*) override {
    auto* e = static_cast<xcb_generic_event_t*>(m);
    int t = e->response_type & 0x7f;
    FILE* f = fopen("/tmp/startup-dbg.log", "a");
    if (t == XCB_CONFIGURE_NOTIFY) { auto* c = reinterpret_cast<xcb_configure_notify_event_t*>(e);
      fprintf(f, "  CN win=%x ev=%x send=%d %d,%d %dx%d\n", c->window, c->event, (e->response_type & 0x80) ? 1 : 0, c->x, c->y, c->width, c->height); }
    if (t == XCB_REPARENT_NOTIFY) { auto* c = reinterpret_cast<xcb_reparent_notify_event_t*>(e);
      fprintf(f, "  RN win=%x parent=%x %d,%d\n", c->window, c->parent, c->x, c->y); }
    if (t == XCB_MAP_NOTIFY) { auto* c = reinterpret_cast<xcb_map_notify_event_t*>(e); fprintf(f, "  MN win=%x\n", c->window); }
    fclose(f); return false; } } dbgFilter; }
#include <QFile>
#include <QFont>
#include <QIcon>
#include <cstdlib>

#include "midiin/MidiInDevice.h"
#include "midiout/PlaybackController.h"
#include "datafile/DataLocation.h"
#include "datafile/ProgramDirectory.h"
#include "midiout/SequencerPlayer.h"
#include "model/AppState.h"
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
  app.installNativeEventFilter(&dbgFilter);
  QApplication::setApplicationName(QStringLiteral("Tonalix"));
  // The menu entry and the window manager find the program by these.
  QApplication::setDesktopFileName(QStringLiteral("tonalix"));
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/tonalix-%1.png").arg(size), QSize(size, size));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tonalix"), icon));
  QApplication::setApplicationDisplayName(TMainform::Caption);
  // The windows are laid out to the pixel for an 8-point sans-serif face;
  // "Arial" resolves to its metric-compatible Liberation face.
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  QApplication::setFont(font);

  // 1. The splash. It is shown first; the instance check and the start of
  //    the SoundFont's loading run while the window system maps it, and it
  //    is painted before the first window is made.
  auto* splash = new TDlgSplash();
  splash->showCentred();

  // 2. One instance per data file: a second start with the same data file
  //    brings the first to the front (on this display) or says that it runs
  //    on another one, and ends before it reads anything.
  AppState files;
  SetFileNamesFor(files, QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
  SingleInstance guard(QFile::decodeName(files.DataFileName.c_str()), SingleInstance::currentDisplay());
  if (!guard.tryBecomePrimary()) {
    delete splash;
    return guard.reportSecondStart();
  }

  // The devices: the SoundFont loads in the background while the windows
  // are made; the player outlives the main window and its playback.
  SequencerPlayer player;
  player.StartLoading();
  // The MIDI input opens at the first activation when its mode is not Off.
  MidiInDevice midiIn;
  HintManager::applyStyle(false);
  splash->paintWhenShown();

  // The program folder as the file system's bytes, whatever their encoding.
  std::string programDir = ProgramDirectoryFromExecutable();
  if (programDir.empty()) programDir = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  TMainform mainform(programDir);
  mainform.SetPlayback(new PlaybackController(mainform.State(), player, &mainform));
  mainform.SetMidiInput(&midiIn);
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
