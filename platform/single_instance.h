#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

namespace chimeron {

// One running copy per user: a lock file held for the whole run, and a local socket on which a
// later start can ask the running copy to quit.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  SingleInstance();

  // Asks a running copy to quit. False when no copy answered.
  static bool SendQuit();

  // Takes the lock. False when another copy holds it.
  bool Acquire();
  // Starts listening for a later start's requests; call after Acquire.
  bool Listen();

 signals:
  void quitRequested();

 private:
  void ReadRequest(QLocalSocket* socket);

  QLockFile lock_;
  QLocalServer server_;
};

}  // namespace chimeron
