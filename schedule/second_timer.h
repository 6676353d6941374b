#pragma once

#include <QObject>
#include <QTimer>

namespace chimeron {

class Clock;

// A one-second timer that fires just after each wall-clock second begins, so that an alarm is
// handled within milliseconds of its minute instead of up to a second later.
class SecondTimer : public QObject {
  Q_OBJECT

 public:
  explicit SecondTimer(const Clock& clock);
  void Start();

 signals:
  void tick();

 private:
  void Fire();
  void ArmForNextSecond();

  const Clock& clock_;
  QTimer timer_;
};

}  // namespace chimeron
