#pragma once

namespace chimeron {

class ClockTick;
class Core;
class WallClockTimer;

// Runs the clock tick only when its answer can change: at the start of each minute, a second
// after a tick that changed something, at the next second after the list, the settings or the
// editor's change mode changed, and at once when the system clock or the time zone was set.
// Between those the program sleeps.
class TickScheduler {
 public:
  TickScheduler(Core& core, ClockTick& tick, WallClockTimer& timer);
  ~TickScheduler();
  TickScheduler(const TickScheduler&) = delete;
  TickScheduler& operator=(const TickScheduler&) = delete;

  // The first tick comes at the start of the next second.
  void Start();

 private:
  void RunTick();
  void CheckSoon();
  void ClockWasSet();

  Core& core_;
  ClockTick& tick_;
  WallClockTimer& timer_;
};

}  // namespace chimeron
