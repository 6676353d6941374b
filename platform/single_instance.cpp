#include "platform/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <QDebug>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThread>

#include "platform/private_folder.h"
#include "platform/request_connection.h"

extern char** environ;

namespace chimeron {
namespace {

// Every request is one line starting with this header, so that a stray connection or a future
// version's message is never taken for a request.
constexpr char kHeader[] = "CHIMERON/1 ";
constexpr char kQuitRequest[] = "CHIMERON/1 QUIT\n";
constexpr char kShowRequest[] = "CHIMERON/1 SHOW\n";
constexpr char kToggleRequest[] = "CHIMERON/1 TOGGLE\n";
constexpr int kConnectTimeoutMs = 2000;
// A copy that has taken the lock listens within moments; a request waits this long for it.
constexpr int kStartingCopyWaitMs = 2000;
constexpr int kRetryStepMs = 25;

QString SocketPath(const QString& folder) { return folder + QStringLiteral("/TENBROOK_CHIMERON"); }
QString LockPath(const QString& folder) { return folder + QStringLiteral("/TENBROOK_CHIMERON.lock"); }

void Warn(const QString& text) { qWarning().noquote() << QStringLiteral("chimeron: ") + text; }

bool SocketAddress(const QString& folder, sockaddr_un& address) {
  if (folder.isEmpty()) return false;
  const QByteArray path = QFile::encodeName(SocketPath(folder));
  if (std::size_t(path.size()) >= sizeof address.sun_path) return false;
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
  return true;
}

// Whether the process at the other end of the connection runs as this user.
bool PeerIsUser(int fd) {
  ucred peer{};
  socklen_t length = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && length == sizeof peer &&
         peer.uid == ::geteuid();
}

// A blocking connection to the running copy's socket, or -1. A socket, or a process behind it,
// of another user is never spoken to: it would read what is sent and could answer anything.
int Connect(const QString& folder) {
  sockaddr_un address;
  if (!SocketAddress(folder, address) || !OwnedByUser(SocketPath(folder))) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && PeerIsUser(fd)) return fd;
  ::close(fd);
  return -1;
}

// Waits for the socket to become ready for the given poll events until the deadline.
bool WaitReady(int fd, short events, const QDeadlineTimer& deadline) {
  pollfd entry{fd, events, 0};
  for (;;) {
    const int ready = ::poll(&entry, 1, int(deadline.remainingTime()));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

// How a piece of talk with the other end went.
enum class Exchange { Done, TimedOut, Broken };

Exchange WriteAll(int fd, const QByteArray& data, const QDeadlineTimer& deadline) {
  qsizetype done = 0;
  while (done < data.size()) {
    if (!WaitReady(fd, POLLOUT, deadline)) return Exchange::TimedOut;
    const ssize_t sent = ::send(fd, data.constData() + done, std::size_t(data.size() - done),
                                MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (sent < 0) return Exchange::Broken;
    done += sent;
  }
  return Exchange::Done;
}

// Everything the peer sends until it closes into received. Broken when it ends the connection
// without a byte, or breaks it.
Exchange ReadToEnd(int fd, const QDeadlineTimer& deadline, QByteArray& received) {
  char chunk[16384];
  for (;;) {
    if (!WaitReady(fd, POLLIN, deadline)) return Exchange::TimedOut;
    const ssize_t got = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (got == 0) return received.isEmpty() ? Exchange::Broken : Exchange::Done;
    if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (got < 0) return Exchange::Broken;
    received.append(chunk, got);
  }
}

bool TrySend(const QString& folder, const QByteArray& request) {
  const int fd = Connect(folder);
  if (fd < 0) return false;
  const bool sent = WriteAll(fd, request, QDeadlineTimer(kConnectTimeoutMs)) == Exchange::Done;
  ::close(fd);
  return sent;
}

// Whether a live process holds the lock. A lock file whose owner cannot be read yet is being
// written by a copy that is starting. A lock file of another user's is not a copy of ours.
bool LockIsHeld(const QString& folder) {
  const QString lock = LockPath(folder);
  if (folder.isEmpty() || !QFileInfo::exists(lock) || !OwnedByUser(lock)) return false;
  qint64 pid = 0;
  QString host;
  QString application;
  if (!QLockFile(lock).getLockInfo(&pid, &host, &application)) return true;
  return pid > 0 && (kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// A lock file or socket in the private folder that another user owns was not made by a copy of
// ours; the folder is ours, so it can be taken away.
void RemoveForeign(const QString& path, const QString& what) {
  if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) return;
  if (OwnedByUser(path)) return;
  Warn(QStringLiteral("the %1 %2 belongs to another user; it is not used").arg(what, path));
  ::unlink(QFile::encodeName(path).constData());
}

}  // namespace

SingleInstance::SingleInstance() : folder_(RuntimeFolder()), lock_(LockPath(folder_.path)) {
  lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() { Release(); }

bool SingleInstance::SendQuit() { return Send(kQuitRequest); }

bool SingleInstance::SendShow() { return Send(kShowRequest); }

bool SingleInstance::SendToggle() { return Send(kToggleRequest); }

bool SingleInstance::Send(const QByteArray& request) {
  const QString folder = RuntimeFolder().path;
  const QDeadlineTimer deadline(kStartingCopyWaitMs);
  do {
    if (TrySend(folder, request)) return true;
    if (!LockIsHeld(folder)) return false;
    QThread::msleep(kRetryStepMs);
  } while (!deadline.hasExpired());
  return false;
}

SingleInstance::CopyAnswer SingleInstance::Ask(const QByteArray& command, int waitMs) {
  const QString folder = RuntimeFolder().path;
  const QDeadlineTimer deadline(waitMs);
  int fd = Connect(folder);
  while (fd < 0) {
    if (deadline.hasExpired()) return {};
    QThread::msleep(kRetryStepMs);
    fd = Connect(folder);
  }
  CopyAnswer answer;
  Exchange exchange = WriteAll(fd, kHeader + command + '\n', deadline);
  if (exchange == Exchange::Done) exchange = ReadToEnd(fd, deadline, answer.bytes);
  ::close(fd);
  answer.heard = exchange == Exchange::Done ? CopyAnswer::Heard::Answer
                 : exchange == Exchange::Broken ? CopyAnswer::Heard::Ended
                                                : CopyAnswer::Heard::Nothing;
  return answer;
}

bool SingleInstance::CopyRunning() { return LockIsHeld(RuntimeFolder().path); }

bool SingleInstance::StartCopy() {
  char program[4096];
  const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program - 1);
  if (length <= 0) return false;
  program[length] = '\0';
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  for (const int fd : {0, 1, 2})
    posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A session of its own: closing the terminal that started it does not end the copy.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
  char* arguments[] = {program, nullptr};
  pid_t pid = 0;
  const bool started = posix_spawn(&pid, program, &files, &attributes, arguments, environ) == 0;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  return started;
}

bool SingleInstance::Acquire() {
  for (const QString& why : folder_.refused) Warn(why + QStringLiteral("; it is not used for the lock and the socket"));
  if (folder_.path.isEmpty()) {
    Warn(QStringLiteral("no folder of this user's own can hold the lock and the socket; Chimeron does not start"));
    return false;
  }
  RemoveForeign(LockPath(folder_.path), QStringLiteral("lock file"));
  return lock_.tryLock(0);
}

bool SingleInstance::Listen() {
  sockaddr_un address;
  if (!SocketAddress(folder_.path, address)) return false;
  RemoveForeign(SocketPath(folder_.path), QStringLiteral("socket"));
  // The lock is ours, so a socket file left behind is from a copy that died.
  ::unlink(address.sun_path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0) {
    ::close(fd);
    ::unlink(address.sun_path);
    return false;
  }
  listenFd_ = fd;
  listenNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  connect(listenNotifier_.get(), &QSocketNotifier::activated, this, [this] { AcceptConnections(); });
  return true;
}

void SingleInstance::Release() {
  if (listenFd_ >= 0) {
    listenNotifier_.reset();
    ::close(listenFd_);
    listenFd_ = -1;
    sockaddr_un address;
    if (SocketAddress(folder_.path, address)) ::unlink(address.sun_path);
  }
  if (lock_.isLocked()) lock_.unlock();
}

bool SingleInstance::QuitAsked() {
  if (listenFd_ < 0) return false;
  AcceptConnections();
  const QObjectList connections = children();
  return std::any_of(connections.begin(), connections.end(), [](QObject* child) {
    const auto* connection = dynamic_cast<RequestConnection*>(child);
    return connection && connection->Unread().startsWith(kQuitRequest);
  });
}

void SingleInstance::SetCommandHandler(CommandHandler handler) {
  handler_ = std::move(handler);
  for (const auto& [connection, command] : std::exchange(waiting_, {}))
    if (connection) Answer(connection, command);
}

void SingleInstance::Answer(RequestConnection* connection, const QByteArray& command) {
  // A caller that gave up waiting has told its user that nothing was done: keep it so.
  if (connection->PeerGone()) {
    connection->Close();
    return;
  }
  // The answer may come after the connection has gone (a caller that gave up on a long import).
  const QPointer<RequestConnection> open(connection);
  handler_(command, [open] { return !open || open->PeerGone(); }, [open](const QByteArray& answer) {
    if (open) open->Answer(answer);
  });
}

void SingleInstance::AcceptConnections() {
  for (;;) {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0 && errno == EINTR) continue;
    if (fd < 0) return;
    // Only this user's own processes may ask anything of this copy.
    if (!PeerIsUser(fd)) {
      ::close(fd);
      continue;
    }
    new RequestConnection(fd, [this](const QByteArray& line, RequestConnection* connection) {
      HandleRequest(line, connection);
    }, this);
  }
}

void SingleInstance::HandleRequest(const QByteArray& line, RequestConnection* connection) {
  // The connection is closed first: a quit request ends the program without unwinding.
  if (line == kQuitRequest) {
    connection->Close();
    emit quitRequested();
  } else if (line == kShowRequest) {
    connection->Close();
    emit showRequested();
  } else if (line == kToggleRequest) {
    connection->Close();
    emit toggleRequested();
  } else if (line.startsWith(kHeader)) {
    const QByteArray command = line.mid(qsizetype(sizeof kHeader) - 1).chopped(1);
    if (handler_)
      Answer(connection, command);
    else
      waiting_.emplace_back(connection, command);
  } else {
    connection->Close();
  }
}

}  // namespace chimeron
