#include "platform/request_connection.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace chimeron {
namespace {

// The longest request line: an added alarm's arguments with a 255-byte text, escaped, fit
// many times over.
constexpr qsizetype kMaxRequestBytes = 64 * 1024;
// A peer gets this long to send its request and to take the answer.
constexpr int kConnectionLifetimeMs = 10000;

}  // namespace

RequestConnection::RequestConnection(int fd, LineHandler onLine, QObject* parent)
    : QObject(parent),
      fd_(fd),
      onLine_(std::move(onLine)),
      readNotifier_(fd, QSocketNotifier::Read),
      writeNotifier_(fd, QSocketNotifier::Write) {
  writeNotifier_.setEnabled(false);
  connect(&readNotifier_, &QSocketNotifier::activated, this, [this] { ReadAvailable(); });
  connect(&writeNotifier_, &QSocketNotifier::activated, this, [this] { WritePending(); });
  expiry_.setSingleShot(true);
  connect(&expiry_, &QTimer::timeout, this, [this] { Close(); });
  expiry_.start(kConnectionLifetimeMs);
}

RequestConnection::~RequestConnection() {
  readNotifier_.setEnabled(false);
  writeNotifier_.setEnabled(false);
  ::close(fd_);
}

void RequestConnection::Answer(const QByteArray& answer) {
  if (closing_) return;
  output_ += answer;
  expiry_.start(kConnectionLifetimeMs);
  WritePending();
}

void RequestConnection::Close() {
  if (closing_) return;
  closing_ = true;
  readNotifier_.setEnabled(false);
  writeNotifier_.setEnabled(false);
  deleteLater();
}

bool RequestConnection::PeerGone() const {
  pollfd entry{fd_, POLLRDHUP, 0};
  return ::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

QByteArray RequestConnection::Unread() const {
  if (closing_ || !readNotifier_.isEnabled()) return {};
  QByteArray peeked(kMaxRequestBytes, Qt::Uninitialized);
  const ssize_t got = ::recv(fd_, peeked.data(), std::size_t(peeked.size()), MSG_PEEK | MSG_DONTWAIT);
  return input_ + (got > 0 ? peeked.first(got) : QByteArray());
}

void RequestConnection::ReadAvailable() {
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // The peer closed its side, or the connection broke, before a whole line came.
    if (got <= 0) return Close();
    input_.append(chunk, got);
    if (std::memchr(chunk, '\n', std::size_t(got)) != nullptr) break;
    if (input_.size() > kMaxRequestBytes) return Close();
  }
  readNotifier_.setEnabled(false);
  const qsizetype end = input_.indexOf('\n');
  if (end >= kMaxRequestBytes) return Close();
  // The work asked for (a calendar of many megabytes) takes what it takes; the peer's time to
  // take the answer starts with the answer.
  expiry_.stop();
  onLine_(input_.left(end + 1), this);
}

void RequestConnection::WritePending() {
  while (!output_.isEmpty()) {
    const ssize_t sent = ::send(fd_, output_.constData(), std::size_t(output_.size()), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      writeNotifier_.setEnabled(true);
      return;
    }
    if (sent < 0) return Close();
    output_.remove(0, sent);
  }
  writeNotifier_.setEnabled(false);
  Close();
}

}  // namespace chimeron
