#include "platform/single_instance.h"

#include <QLocalSocket>

#include "platform/paths.h"

namespace chimeron {
namespace {

// Every request is one line starting with this header, so that a stray connection or a future
// version's message is never taken for a request.
constexpr char kQuitRequest[] = "CHIMERON/1 QUIT\n";
constexpr char kShowRequest[] = "CHIMERON/1 SHOW\n";
constexpr int kConnectTimeoutMs = 2000;

QString SocketPath() { return RuntimeDir() + QStringLiteral("/TENBROOK_CHIMERON"); }
QString LockPath() { return RuntimeDir() + QStringLiteral("/TENBROOK_CHIMERON.lock"); }

}  // namespace

SingleInstance::SingleInstance() : lock_(LockPath()) { lock_.setStaleLockTime(0); }

bool SingleInstance::SendQuit() { return Send(kQuitRequest); }

bool SingleInstance::SendShow() { return Send(kShowRequest); }

bool SingleInstance::Send(const char* request) {
  QLocalSocket socket;
  socket.connectToServer(SocketPath());
  if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
  socket.write(request);
  const bool sent = socket.waitForBytesWritten(kConnectTimeoutMs);
  socket.disconnectFromServer();
  return sent;
}

bool SingleInstance::Acquire() { return lock_.tryLock(0); }

bool SingleInstance::Listen() {
  // The lock is ours, so a socket file left behind is from a copy that died.
  QLocalServer::removeServer(SocketPath());
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      if (socket->bytesAvailable() > 0) ReadRequest(socket);
    }
  });
  return server_.listen(SocketPath());
}

void SingleInstance::ReadRequest(QLocalSocket* socket) {
  if (!socket->canReadLine()) {
    if (socket->bytesAvailable() > qint64(sizeof kQuitRequest)) socket->abort();
    return;
  }
  const QByteArray line = socket->readLine(sizeof kQuitRequest);
  if (line == QByteArray(kQuitRequest))
    emit quitRequested();
  else if (line == QByteArray(kShowRequest))
    emit showRequested();
  socket->disconnectFromServer();
}

}  // namespace chimeron
