#include "platform/single_instance.h"

#include <signal.h>

#include <cerrno>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#include "platform/paths.h"

namespace chimeron {
namespace {

// Every request is one line starting with this header, so that a stray connection or a future
// version's message is never taken for a request.
constexpr char kQuitRequest[] = "CHIMERON/1 QUIT\n";
constexpr char kShowRequest[] = "CHIMERON/1 SHOW\n";
constexpr int kConnectTimeoutMs = 2000;
// A copy that has taken the lock listens within moments; a request waits this long for it.
constexpr int kStartingCopyWaitMs = 2000;
constexpr int kRetryStepMs = 25;

QString SocketPath() { return RuntimeDir() + QStringLiteral("/TENBROOK_CHIMERON"); }
QString LockPath() { return RuntimeDir() + QStringLiteral("/TENBROOK_CHIMERON.lock"); }

bool TrySend(const char* request) {
  QLocalSocket socket;
  socket.connectToServer(SocketPath());
  if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
  socket.write(request);
  const bool sent = socket.waitForBytesWritten(kConnectTimeoutMs);
  socket.disconnectFromServer();
  return sent;
}

// Whether a live process holds the lock. A lock file whose owner cannot be read yet is being
// written by a copy that is starting.
bool LockIsHeld() {
  if (!QFileInfo::exists(LockPath())) return false;
  qint64 pid = 0;
  QString host;
  QString application;
  if (!QLockFile(LockPath()).getLockInfo(&pid, &host, &application)) return true;
  return pid > 0 && (kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

}  // namespace

SingleInstance::SingleInstance() : lock_(LockPath()) { lock_.setStaleLockTime(0); }

bool SingleInstance::SendQuit() { return Send(kQuitRequest); }

bool SingleInstance::SendShow() { return Send(kShowRequest); }

bool SingleInstance::Send(const char* request) {
  const QDeadlineTimer deadline(kStartingCopyWaitMs);
  do {
    if (TrySend(request)) return true;
    if (!LockIsHeld()) return false;
    QThread::msleep(kRetryStepMs);
  } while (!deadline.hasExpired());
  return false;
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

void SingleInstance::Release() {
  server_.close();
  lock_.unlock();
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
