#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/CommandLine.h"
#include "datafile/RuntimeFolder.h"
#include "ui/frame/Program.h"

namespace tonalix::app {
namespace {

constexpr int AnswerTimeoutMs = 2000;
// How long a later start keeps trying to reach the winner of the claim,
// which may not be listening yet.
constexpr int ReachTimeoutMs = 3000;
const QByteArray ActivateRequest = "activate ";
const QByteArray RaisedAnswer = "raised";
const QByteArray ElsewhereAnswer = "elsewhere ";

QString UserName() {
  QString user;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) user = QString::fromLocal8Bit(pw->pw_name);
  if (user.isEmpty()) user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = QString::number(getuid());
  return user;
}

// The data file's name as one path, whichever way it was spelled.
QString CanonicalDataFile(const QString& dataFile) {
  const QFileInfo info(dataFile);
  const QString canonical = info.canonicalFilePath();  // empty while the file does not exist
  if (!canonical.isEmpty()) return canonical;
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

void Say(const QString& text) {
  std::fprintf(stderr, "Tonalix: %s\n", text.toLocal8Bit().constData());
  std::fflush(stderr);
}

// A request or an answer is one short line; a peer that sends more than
// this without a newline is not one of ours.
constexpr std::size_t MaxLine = 4096;

// The socket address of `path`; false when the path does not fit.
bool SocketAddress(const QString& path, sockaddr_un& address) {
  const QByteArray name = QFile::encodeName(path);
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  if (name.isEmpty() || std::size_t(name.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
  return true;
}

// Waits until `fd` is ready for `events` or `timeoutMs` have passed.
bool WaitFor(int fd, short events, int timeoutMs) {
  pollfd p{fd, events, 0};
  int rc;
  do {
    rc = ::poll(&p, 1, timeoutMs);
  } while (rc < 0 && errno == EINTR);
  return rc > 0;
}

// One line from the socket, without its newline; empty on time-out, an
// end before the newline or an overlong line.
QByteArray ReadLine(int fd, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  QByteArray line;
  char c = 0;
  while (line.size() < qsizetype(MaxLine)) {
    const ssize_t n = ::recv(fd, &c, 1, 0);
    if (n == 1) {
      if (c == '\n') return line.trimmed();
      line.append(c);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return {};
    const int left = timeoutMs - int(clock.elapsed());
    if (left <= 0 || !WaitFor(fd, POLLIN, left)) return {};
  }
  return {};
}

bool SendAll(int fd, const QByteArray& bytes) {
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.constData() + sent, std::size_t(bytes.size() - sent), MSG_NOSIGNAL);
    if (n > 0) {
      sent += n;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(fd, POLLOUT, AnswerTimeoutMs)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// True when the process at the other end of the local socket `fd` runs as
// this user.
bool PeerIsThisUser(int fd) {
  ucred cred{};
  socklen_t length = sizeof cred;
  if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0) return false;
  return cred.uid == ::geteuid();
}

}  // namespace

// One later start's connection: its request line is read as it comes and
// answered once; then the connection ends.
class SingleInstance::Connection : public QObject {
 public:
  Connection(int fd, SingleInstance& instance) : QObject(&instance), fd_(fd), instance_(instance) {
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { read(); });
  }
  ~Connection() override {
    delete notifier_;  // stops watching before the descriptor is gone
    ::close(fd_);
  }

  void read() {
    char buffer[512];
    for (;;) {
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // more to come
      if (n <= 0) return end();                                       // gone, or broken
      line_.append(buffer, n);
      if (const qsizetype newline = line_.indexOf('\n'); newline >= 0) {
        instance_.answer(fd_, line_.left(newline).trimmed());
        return end();
      }
      if (line_.size() > qsizetype(MaxLine)) return end();
    }
  }

 private:
  void end() {
    notifier_->setEnabled(false);
    deleteLater();
  }

  int fd_;
  SingleInstance& instance_;
  QSocketNotifier* notifier_ = nullptr;
  QByteArray line_;
};

QString SingleInstance::currentDisplay() {
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb") || (platform.isEmpty() && qEnvironmentVariableIsSet("DISPLAY"))) {
    QString d = qEnvironmentVariable("DISPLAY");
    if (d.startsWith(QLatin1String("unix:"))) d = d.mid(4);
    // ":0.0" and ":0" are one display (screen 0 of it).
    const int colon = d.lastIndexOf(QLatin1Char(':'));
    const int dot = d.indexOf(QLatin1Char('.'), colon + 1);
    if (colon >= 0 && dot > colon) d.truncate(dot);
    return d;
  }
  if (platform.startsWith(QLatin1String("wayland"))) {
    const QString socket = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    return QStringLiteral("Wayland ") +
           (socket.startsWith(QLatin1Char('/')) ? socket : qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/') + socket);
  }
  return platform.isEmpty() ? QStringLiteral("none") : platform;
}

SingleInstance::SingleInstance(const QString& dataFile, const QString& display, QObject* parent)
    : QObject(parent), display_(display) {
  if (dataFile.isEmpty()) {
    key_ = QStringLiteral("Tonalix-") + UserName();
  } else {
    dataFile_ = CanonicalDataFile(dataFile);
    // Every start of this user with this data file meets the same lock.
    const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(dataFile_), QCryptographicHash::Sha1);
    key_ = QStringLiteral("Tonalix-") + QString::fromLatin1(hash.toHex().left(16));
  }
  const RuntimeFolder folder = PrivateRuntimeFolder();
  if (!folder.Note.empty()) Say(QString::fromLocal8Bit(folder.Note.c_str()));
  folder_ = QFile::decodeName(folder.Path.c_str());
  freshFolder_ = !folder.Path.empty() && !folder.Stable;
  if (!folder_.isEmpty()) socketPath_ = folder_ + QLatin1Char('/') + key_;
}

SingleInstance::~SingleInstance() {
  if (listenFd_ >= 0) {
    delete listenNotifier_;
    ::close(listenFd_);
    // The socket file goes with the server, unless a later instance has
    // already put its own in its place.
    struct stat st {};
    const QByteArray name = QFile::encodeName(socketPath_);
    if (::lstat(name.constData(), &st) == 0 && st.st_ino == listenInode_ && st.st_dev == listenDevice_)
      ::unlink(name.constData());
  }
  // The lock file stays: removing it would let a start that has just opened
  // it lock a file that no longer has a name. A folder of this start alone
  // goes with everything in it.
  if (lockFd_ >= 0) ::close(lockFd_);
  if (freshFolder_) {
    ::unlink(QFile::encodeName(lockPath()).constData());
    ::unlink(QFile::encodeName(socketPath_).constData());
    ::rmdir(QFile::encodeName(folder_).constData());
  }
}

// The socket file there is a socket of this user's, not a link or anything
// that another user put there.
bool SingleInstance::socketIsOurs() const {
  struct stat st {};
  return ::lstat(QFile::encodeName(socketPath_).constData(), &st) == 0 && S_ISSOCK(st.st_mode) &&
         st.st_uid == ::geteuid();
}

bool SingleInstance::tryBecomePrimary() {
  if (outcome_ == Outcome::Primary) return true;
  if (folder_.isEmpty()) {
    // No private folder to be had: nothing another user could reach is
    // used, and this start runs without the guard.
    Say(QStringLiteral("no private runtime folder; starting without the single-instance lock"));
    outcome_ = Outcome::Primary;
    return true;
  }
  const QByteArray lockName = QFile::encodeName(lockPath());
  const int fd = ::open(lockName.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    // No lock to be had (a full or read-only folder): the socket alone
    // decides, and an instance that answers keeps the data file.
    Say(QStringLiteral("cannot create %1 (%2); starting without the single-instance lock")
            .arg(lockPath(), QString::fromLocal8Bit(std::strerror(errno))));
    outcome_ = askPrimary();
    if (outcome_ != Outcome::Undecided) return false;
    listen();
    outcome_ = Outcome::Primary;
    return true;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    lockFd_ = fd;
    outcome_ = Outcome::Primary;
    listen();
    return true;
  }
  ::close(fd);

  // Another instance holds the lock. It may still be on its way to listen.
  QElapsedTimer clock;
  clock.start();
  Outcome asked = askPrimary();
  while (asked == Outcome::Undecided && clock.elapsed() < ReachTimeoutMs) {
    QThread::msleep(20);
    asked = askPrimary();
  }
  outcome_ = asked == Outcome::Undecided ? Outcome::RunningElsewhere : asked;
  const QString data = dataFile_.isEmpty() ? QStringLiteral("its data file") : dataFile_;
  if (outcome_ == Outcome::RaisedRunning)
    Say(QStringLiteral("already running with %1 on this display; brought it to the front").arg(data));
  else if (!primaryDisplay_.isEmpty())
    Say(QStringLiteral("already running with %1 on another display (%2); not started here")
            .arg(data, primaryDisplay_));
  else
    Say(QStringLiteral("already running with %1, but it did not answer; not started here").arg(data));
  return false;
}

bool SingleInstance::listen() {
  if (listenFd_ >= 0) return true;
  const auto fail = [this](const QString& why) {
    Say(QStringLiteral("cannot listen on %1 (%2); later starts cannot bring this one to the front")
            .arg(socketPath_, why));
    return false;
  };
  sockaddr_un address;
  if (!SocketAddress(socketPath_, address)) return fail(QStringLiteral("the name is too long"));
  const QByteArray name = QFile::encodeName(socketPath_);
  // A socket file left here belongs to no one: the lock was free. Whatever
  // else has that name is removed too (the folder is this user's alone).
  ::unlink(name.constData());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
    const int error = errno;
    ::close(fd);
    return fail(QString::fromLocal8Bit(std::strerror(error)));
  }
  // Only this user may connect, even in a folder that others could enter.
  ::chmod(name.constData(), 0600);
  struct stat st {};
  if (::lstat(name.constData(), &st) == 0) {
    listenInode_ = st.st_ino;
    listenDevice_ = st.st_dev;
  }
  listenFd_ = fd;
  listenNotifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(listenNotifier_, &QSocketNotifier::activated, this, &SingleInstance::onNewConnection);
  return true;
}

// Undecided when nobody listens on the socket.
SingleInstance::Outcome SingleInstance::askPrimary() {
  if (!socketIsOurs()) return Outcome::Undecided;
  sockaddr_un address;
  if (!SocketAddress(socketPath_, address)) return Outcome::Undecided;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return Outcome::Undecided;
  const auto done = [fd](Outcome outcome) {
    ::close(fd);
    return outcome;
  };
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // Nobody listens, or the backlog is full ("again"): the caller tries
    // once more a moment later.
    if (errno != EINPROGRESS) return done(Outcome::Undecided);
    int error = 0;
    socklen_t length = sizeof error;
    if (!WaitFor(fd, POLLOUT, AnswerTimeoutMs) || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 ||
        error != 0)
      return done(Outcome::Undecided);
  }
  // Only an instance of this user answers for the data file.
  if (!PeerIsThisUser(fd)) return done(Outcome::Undecided);
  if (!SendAll(fd, ActivateRequest + display_.toUtf8() + '\n')) return done(Outcome::RunningElsewhere);
  const QByteArray answer = ReadLine(fd, AnswerTimeoutMs);
  if (answer == RaisedAnswer) return done(Outcome::RaisedRunning);
  if (answer.startsWith(ElsewhereAnswer)) primaryDisplay_ = QString::fromUtf8(answer.mid(ElsewhereAnswer.size()));
  return done(Outcome::RunningElsewhere);
}

void SingleInstance::onNewConnection() {
  for (;;) {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // none left (EAGAIN), or nothing to be done about it now
    }
    // Only a start of this user may bring this instance to the front.
    if (!PeerIsThisUser(fd)) {
      ::close(fd);
      continue;
    }
    // The request may have come with the connection.
    (new Connection(fd, *this))->read();
  }
}

void SingleInstance::answer(int fd, const QByteArray& line) {
  if (!line.startsWith(ActivateRequest.trimmed())) return;
  const QString from = QString::fromUtf8(line.mid(ActivateRequest.size()));
  if (from == display_) {
    SendAll(fd, RaisedAnswer + '\n');
    emit activationRequested();
  } else {
    SendAll(fd, ElsewhereAnswer + display_.toUtf8() + '\n');
  }
}

QString SingleInstance::elsewhereMessage(bool german) const {
  if (outcome_ != Outcome::RunningElsewhere) return {};
  QString text = german ? QStringLiteral("Tonalix läuft schon mit dieser Datendatei")
                        : QStringLiteral("Tonalix is already running with this data file");
  if (!primaryDisplay_.isEmpty())
    text += (german ? QStringLiteral(" auf einem anderen Bildschirm (%1)") : QStringLiteral(" on another display (%1)"))
                .arg(primaryDisplay_);
  else
    text += german ? QStringLiteral(", antwortet aber nicht") : QStringLiteral(", but it does not answer");
  text += QStringLiteral(".\n\n");
  if (!dataFile_.isEmpty()) text += dataFile_ + QStringLiteral("\n\n");
  text += german ? QStringLiteral("Zuerst dort beenden oder Tonalix aus einem anderen Programmordner starten.")
                 : QStringLiteral("Close it there first, or start Tonalix from another program folder.");
  return text;
}

int SingleInstance::reportSecondStart() {
  if (outcome_ == Outcome::RunningElsewhere)
    QMessageBox::warning(nullptr, ui::ProgramCaption, elsewhereMessage(GermanMessages()));
  return exitCode();
}

}  // namespace tonalix::app
