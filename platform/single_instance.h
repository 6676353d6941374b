#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

namespace chimeron {

// One running copy per user: a lock file held for the whole run, and a local socket on which a
// later start can ask the running copy to quit or to show its main window.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  SingleInstance();

  // Asks the running copy to quit. A copy that holds the lock but is still starting is given up
  // to two seconds to listen. False when no copy took the request.
  static bool SendQuit();
  // Asks the running copy to show its main window, waiting for a starting copy as SendQuit does.
  static bool SendShow();

  // Takes the lock. False when another copy holds it.
  bool Acquire();
  // Starts listening for a later start's requests; call after Acquire, as early as an event
  // loop can serve the socket, so that a request during start-up is not lost.
  bool Listen();
  // Gives up the socket and the lock, for a process about to end without unwinding.
  void Release();

 signals:
  void quitRequested();
  void showRequested();

 private:
  static bool Send(const char* request);
  void ReadRequest(QLocalSocket* socket);

  QLockFile lock_;
  QLocalServer server_;
};

}  // namespace chimeron
