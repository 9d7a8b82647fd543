#include "ui/widgets/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <pwd.h>
#include <unistd.h>

namespace tonalix::ui {
namespace {

constexpr int ConnectTimeoutMs = 500;
const QByteArray ActivateMessage = "activate\n";

bool TellPrimary(const QString& key) {
  QLocalSocket socket;
  socket.connectToServer(key);
  if (!socket.waitForConnected(ConnectTimeoutMs)) return false;
  socket.write(ActivateMessage);
  socket.waitForBytesWritten(ConnectTimeoutMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(ConnectTimeoutMs);
  return true;
}

}  // namespace

QString SingleInstance::defaultKey() {
  QString user;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) user = QString::fromLocal8Bit(pw->pw_name);
  if (user.isEmpty()) user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = QString::number(getuid());
  return QStringLiteral("Tonalix-") + user;
}

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent), key_(key.isEmpty() ? defaultKey() : key) {}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();  // removes the socket file
}

bool SingleInstance::tryBecomePrimary() {
  if (server_ && server_->isListening()) return true;
  // Two tries: a rival that starts at the same moment may win the listen.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (TellPrimary(key_)) return false;
    // Nobody answers: a socket file left here is stale (a crashed instance).
    QLocalServer::removeServer(key_);
    if (!server_) {
      server_ = new QLocalServer(this);
      server_->setSocketOptions(QLocalServer::UserAccessOption);
      connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    }
    if (server_->listen(key_)) return true;
  }
  // Neither a primary nor a server of our own (e.g. an unwritable temp
  // folder): run rather than refuse to start.
  return true;
}

void SingleInstance::onNewConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // Any connection is a request to come to the front; what it sends does
    // not matter.
    connect(socket, &QLocalSocket::readyRead, socket, [socket] { socket->readAll(); });
    emit activationRequested();
  }
}

}  // namespace tonalix::ui
