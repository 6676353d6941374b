#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace chimeron {

// SIGTERM, SIGHUP and SIGINT delivered as a Qt signal on the user-interface thread, so that the
// program ends cleanly instead of being cut off.
class TerminationSignals : public QObject {
  Q_OBJECT

 public:
  // Blocks the three signals for the whole process; call before any thread is started.
  static void BlockEarly();
  // A write past the file-size limit then fails like one on a full disk, which is reported,
  // instead of ending the program without a word.
  static void IgnoreFileSizeLimit();

  TerminationSignals();
  ~TerminationSignals() override;

 signals:
  void terminationRequested();

 private:
  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace chimeron
