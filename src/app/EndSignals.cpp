#include "app/EndSignals.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ui/main/MainWindow.h"

namespace tonalix::app {

namespace {

int wakeFds[2] = {-1, -1};
ui::MainWindow* lastChance = nullptr;
constexpr int EndSignalNumbers[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void OnEndSignal(int signal) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t n = ::write(wakeFds[1], &byte, 1);
  errno = saved;
}

// The toolkit ends the process with exit() when the window system's
// connection breaks; the close has not run then.
extern "C" void SaveAtExit() {
  if (lastChance != nullptr) lastChance->SaveAtUnexpectedEnd();
}

}  // namespace

EndSignals::EndSignals(ui::MainWindow& main) : main_(main) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeFds) == 0) {
    for (int fd : wakeFds) ::fcntl(fd, F_SETFL, O_NONBLOCK);
    notifier_ = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::OnSignal);
    struct sigaction action {};
    action.sa_handler = &OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : EndSignalNumbers) ::sigaction(s, &action, nullptr);
  }
  static const bool registered = std::atexit(&SaveAtExit) == 0;
  (void)registered;
  lastChance = &main;
  connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &EndSignals::CommitData, Qt::DirectConnection);
  // The session manager's end of the session: the save has been asked for
  // already; the program ends as after its close.
  connect(qGuiApp, &QGuiApplication::saveStateRequest, this, [](QSessionManager& m) { m.setRestartHint(QSessionManager::RestartNever); },
          Qt::DirectConnection);
}

EndSignals::~EndSignals() {
  lastChance = nullptr;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int s : EndSignalNumbers) ::sigaction(s, &action, nullptr);
  for (int& fd : wakeFds) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void EndSignals::OnSignal() {
  unsigned char byte = 0;
  while (::read(wakeFds[0], &byte, 1) == 1) {
  }
  main_.EndWithoutAsking();
}

void EndSignals::CommitData(QSessionManager& manager) {
  // A box only where the session manager lets the program ask.
  const bool mayAsk = manager.allowsInteraction();
  main_.SaveForSessionManager(mayAsk);
  if (mayAsk) manager.release();
}

}  // namespace tonalix::app
