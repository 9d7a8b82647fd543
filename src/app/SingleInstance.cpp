#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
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

// One line from the socket, without its newline; empty on time-out.
QByteArray ReadLine(QLocalSocket& socket, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!socket.canReadLine()) {
    const int left = timeoutMs - int(clock.elapsed());
    if (left <= 0 || !socket.waitForReadyRead(left)) {
      if (!socket.canReadLine()) return {};
    }
  }
  return socket.readLine().trimmed();
}

// True when the process at the other end of the local socket `fd` runs as
// this user.
bool PeerIsThisUser(qintptr fd) {
  ucred cred{};
  socklen_t length = sizeof cred;
  if (fd < 0 || ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0) return false;
  return cred.uid == ::geteuid();
}

}  // namespace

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
  if (server_) server_->close();  // removes the socket file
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
  // A socket file left here belongs to no one: the lock was free.
  QLocalServer::removeServer(socketPath_);
  if (!server_) {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
  }
  if (server_->listen(socketPath_)) return true;
  Say(QStringLiteral("cannot listen on %1 (%2); later starts cannot bring this one to the front")
          .arg(socketPath_, server_->errorString()));
  return false;
}

// Undecided when nobody listens on the socket.
SingleInstance::Outcome SingleInstance::askPrimary() {
  if (!socketIsOurs()) return Outcome::Undecided;
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(AnswerTimeoutMs)) return Outcome::Undecided;
  // Only an instance of this user answers for the data file.
  if (!PeerIsThisUser(socket.socketDescriptor())) return Outcome::Undecided;
  socket.write(ActivateRequest + display_.toUtf8() + '\n');
  socket.waitForBytesWritten(AnswerTimeoutMs);
  const QByteArray answer = ReadLine(socket, AnswerTimeoutMs);
  socket.disconnectFromServer();
  if (answer == RaisedAnswer) return Outcome::RaisedRunning;
  if (answer.startsWith(ElsewhereAnswer)) primaryDisplay_ = QString::fromUtf8(answer.mid(ElsewhereAnswer.size()));
  return Outcome::RunningElsewhere;
}

void SingleInstance::onNewConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // Only a start of this user may bring this instance to the front.
    if (!PeerIsThisUser(socket->socketDescriptor())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    auto answer = [this, socket] {
      if (!socket->canReadLine()) return;
      const QByteArray line = socket->readLine().trimmed();
      if (!line.startsWith(ActivateRequest.trimmed())) return;
      const QString from = QString::fromUtf8(line.mid(ActivateRequest.size()));
      if (from == display_) {
        socket->write(RaisedAnswer + '\n');
        emit activationRequested();
      } else {
        socket->write(ElsewhereAnswer + display_.toUtf8() + '\n');
      }
      socket->flush();
    };
    connect(socket, &QLocalSocket::readyRead, this, answer);
    answer();  // the request may have come with the connection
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
