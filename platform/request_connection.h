#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>

namespace chimeron {

// One accepted connection of the single-instance socket: reads one request line, hands it on,
// writes the answer without blocking and closes. A peer that sends nothing sensible in time, that
// does not take its answer in time, or that sends more than a request can hold, is dropped.
class RequestConnection : public QObject {
 public:
  using LineHandler = std::function<void(const QByteArray& line, RequestConnection* connection)>;

  // Takes ownership of the non-blocking socket fd.
  RequestConnection(int fd, LineHandler onLine, QObject* parent);
  ~RequestConnection() override;

  // Sends the answer, then closes.
  void Answer(const QByteArray& answer);
  // Closes without an answer.
  void Close();
  // Whether the peer has hung up: it no longer waits for the answer.
  bool PeerGone() const;
  // What the peer has sent so far, left in place for the event loop to read; empty once the
  // request has been handed on.
  QByteArray Unread() const;

 private:
  void ReadAvailable();
  void WritePending();

  int fd_;
  LineHandler onLine_;
  QByteArray input_;
  QByteArray output_;
  QSocketNotifier readNotifier_;
  QSocketNotifier writeNotifier_;
  QTimer expiry_;
  bool closing_ = false;
};

}  // namespace chimeron
