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

  // Asks a running copy to quit. False when no copy answered.
  static bool SendQuit();
  // Asks a running copy to show its main window. False when no copy answered.
  static bool SendShow();

  // Takes the lock. False when another copy holds it.
  bool Acquire();
  // Starts listening for a later start's requests; call after Acquire.
  bool Listen();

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
