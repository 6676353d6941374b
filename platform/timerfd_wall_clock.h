#pragma once

#include <QSocketNotifier>
#include <QTimer>
#include <memory>

#include "platform/wall_clock_timer.h"

namespace chimeron {

// The wall-clock alarm on Linux: a CLOCK_REALTIME timerfd with an absolute expiry, which the
// kernel cancels when the clock is set (so nothing polls for a change), and an inotify watch of
// /etc for the files that name the local time zone. Where either cannot be made (an ordinary
// timer stands in for the timerfd), the timer wakes at the time asked or a minute from now,
// whichever comes first, and the tick of that wake notices a change of the clock.
class TimerfdWallClock final : public QObject, public WallClockTimer {
 public:
  TimerfdWallClock();
  ~TimerfdWallClock() override;
  TimerfdWallClock(const TimerfdWallClock&) = delete;
  TimerfdWallClock& operator=(const TimerfdWallClock&) = delete;

  void ArmAt(const QDateTime& when) override;

 private:
  void ReadTimer();
  void ReadZoneEvents();
  void Rearm();

  int timerFd_ = -1;
  int zoneFd_ = -1;
  std::unique_ptr<QSocketNotifier> timerNotifier_;
  std::unique_ptr<QSocketNotifier> zoneNotifier_;
  QTimer* fallback_ = nullptr;
  QDateTime armedFor_;
};

}  // namespace chimeron
