#pragma once
// The ends of the program that do not come through its windows: SIGTERM,
// SIGHUP and SIGINT (a logout, a closed terminal, `kill`), the session
// manager's requests, and the window system going away. Each ends with the
// close's save, as the Exit button would, but asks nothing where nobody can
// answer.

#include <QObject>

class QSessionManager;
class QSocketNotifier;

namespace tonalix::ui {
class MainWindow;
}

namespace tonalix::app {

class EndSignals : public QObject {
  Q_OBJECT
 public:
  // Installs the signal handlers (they only write a byte to a pipe; the
  // window thread reads it) and the process's last chance to save.
  explicit EndSignals(ui::MainWindow& main);
  // The handlers go back to the system's; no last chance any more.
  ~EndSignals() override;

  // The session manager asks for the data to be saved.
  void CommitData(QSessionManager& manager);

 private:
  void OnSignal();

  ui::MainWindow& main_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tonalix::app
