#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/private_folder.h"

namespace chimeron {

class RequestConnection;

// One running copy per user: a lock file held for the whole run, and a local socket on which a
// later start can ask the running copy to quit, to show its main window, or to run a command
// and answer it. Both live in a folder no other user can enter, and each end of a connection
// checks that the other runs as the same user.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // Sends the answer to a command, at once or later; nothing once the connection has gone.
  using Reply = std::function<void(const QByteArray& answer)>;
  // Answers a command (the request line after its header, without the line end) through reply,
  // at once or once the work is done. A long answer may look at clientGone now and then and
  // stop: the asking start no longer waits for it.
  using CommandHandler =
      std::function<void(const QByteArray& command, const std::function<bool()>& clientGone, const Reply& reply)>;

  SingleInstance();
  ~SingleInstance() override;

  // Asks the running copy to quit. A copy that holds the lock but is still starting is given up
  // to two seconds to listen. False when no copy took the request.
  static bool SendQuit();
  // Asks the running copy to show its main window, waiting for a starting copy as SendQuit does.
  static bool SendShow();
  // Asks the running copy to show its main window when it is hidden and to hide it when shown.
  static bool SendToggle();
  // What became of a command sent to the running copy.
  struct CopyAnswer {
    enum class Heard {
      Nothing,  // no copy answered in time
      Ended,    // the copy ended, or dropped the connection, before it answered
      Answer,   // bytes holds the answer
    };
    Heard heard = Heard::Nothing;
    QByteArray bytes;
  };
  // Sends a command and returns the running copy's answer, trying until waitMs have passed (a
  // copy just started needs a moment to listen).
  static CopyAnswer Ask(const QByteArray& command, int waitMs);
  // Whether a copy runs or is starting (a live process holds the lock).
  static bool CopyRunning();
  // Starts this program without arguments in a session of its own, detached from the caller's
  // terminal and output. False when it could not be started.
  static bool StartCopy();

  // Takes the lock, in a folder only this user can enter. False when another copy holds it, or
  // when there is no such folder (said on standard error). A lock file or socket there of
  // another user's is removed, and said so.
  bool Acquire();
  // Starts listening for a later start's requests; call after Acquire, as early as an event
  // loop can serve the socket, so that a request during start-up is not lost.
  bool Listen();
  // Gives up the socket and the lock.
  void Release();
  // Whether a later start has asked this copy to quit, looked for without the event loop: for a
  // wait that holds the loop up. Requests stay where they are for the loop to serve.
  bool QuitAsked();
  // Who answers commands other than QUIT and SHOW. Commands that came before it wait for it, so
  // that nothing is answered before the program has loaded what the answer needs.
  void SetCommandHandler(CommandHandler handler);

 signals:
  void quitRequested();
  void showRequested();
  void toggleRequested();

 private:
  static bool Send(const QByteArray& request);
  void AcceptConnections();
  void Answer(RequestConnection* connection, const QByteArray& command);
  void HandleRequest(const QByteArray& line, RequestConnection* connection);

  // The private folder of the lock and the socket, found once.
  PrivateFolder folder_;
  QLockFile lock_;
  int listenFd_ = -1;
  std::unique_ptr<QSocketNotifier> listenNotifier_;
  CommandHandler handler_;
  std::vector<std::pair<QPointer<RequestConnection>, QByteArray>> waiting_;
};

}  // namespace chimeron
