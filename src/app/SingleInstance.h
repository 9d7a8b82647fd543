#pragma once
// One instance of the program per data file and user: two program folders
// (two data files) are two programs, but two instances of one user never save
// the same data file.
//
// The claim is a lock held with flock() on a file beside the instance's local
// socket, so of any number of simultaneous starts exactly one wins; the lock
// ends with its process, so a crashed instance leaves nothing that blocks.
// Socket and lock live in the user's private runtime folder
// (PrivateRuntimeFolder), which no other user can enter: nobody else can
// hold the lock, answer in the instance's place or leave a socket there. The
// lock file is never opened through a link, and an answer counts only from
// a process of the same user.
// The winner listens on the socket. A later start for the same data file
// asks it to come to the front: on the same display it does and the later
// start ends quietly; on another display (where the user cannot see it) the
// later start says so in a message box and ends with a failure status.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <sys/types.h>

class QSocketNotifier;

namespace tonalix::app {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  enum class Outcome {
    Undecided,         // tryBecomePrimary has not run
    Primary,           // this is the instance for the data file
    RaisedRunning,     // the running instance, on this display, came to the front
    RunningElsewhere,  // the running instance is on another display, or did not answer
  };

  // `dataFile`: the data file this start works with (an empty name: one
  // instance per user, as a fallback). `display`: the display its windows
  // go to (see currentDisplay()).
  explicit SingleInstance(const QString& dataFile = QString(), const QString& display = currentDisplay(),
                          QObject* parent = nullptr);
  ~SingleInstance() override;

  // true: this is the only instance for the data file and now serves later
  // starts. false: another instance has it (see outcome()); what happened is
  // written to the standard error stream.
  bool tryBecomePrimary();
  Outcome outcome() const { return outcome_; }

  // For a start that lost the claim: shows the message box when the running
  // instance cannot be brought to the front here, and returns the status to
  // exit with (0 after bringing it to the front, 1 otherwise).
  int reportSecondStart();
  int exitCode() const { return outcome_ == Outcome::RaisedRunning ? 0 : 1; }
  // The text of that message box (empty unless RunningElsewhere), in German
  // or English; the box takes the language of the environment's messages,
  // as the command line does (the data file with its language is not read
  // by a start that ends here).
  QString elsewhereMessage(bool german = false) const;

  QString key() const { return key_; }
  QString socketPath() const { return socketPath_; }
  QString lockPath() const { return socketPath_ + QStringLiteral(".lock"); }

  // The display this process shows its windows on: the X display without
  // its screen number (":0"), the Wayland socket, or the platform's name.
  static QString currentDisplay();

 signals:
  // A later start on this display asked this instance to come to the front.
  void activationRequested();

 private:
  class Connection;
  void onNewConnection();
  // Answers a later start's request line on its connection `fd`.
  void answer(int fd, const QByteArray& line);
  bool listen();
  Outcome askPrimary();
  bool socketIsOurs() const;

  QString dataFile_;
  QString display_;
  QString key_;
  QString folder_;          // the runtime folder; empty when none could be had
  bool freshFolder_ = false;  // made for this start alone: removed at the end
  QString socketPath_;
  QString primaryDisplay_;  // the running instance's display, when it told us
  Outcome outcome_ = Outcome::Undecided;
  int lockFd_ = -1;
  int listenFd_ = -1;       // the listening local socket, once listening
  QSocketNotifier* listenNotifier_ = nullptr;
  ino_t listenInode_ = 0;   // its file, removed at the end if still this one
  dev_t listenDevice_ = 0;
};

}  // namespace tonalix::app
