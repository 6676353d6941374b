#pragma once

#include <QDateTime>

#include "alarms/day_count.h"

namespace chimeron {

class ClockTick;
class Core;
class WallClockTimer;

// Runs the clock tick only when its answer can change: at the start of each minute while the main
// window's clock is on screen, else at the first minute a scan has work and at each new day; a
// second after a tick that changed something, at the next second after the list, the settings or
// the editor's change mode changed, and at once when the system clock or the time zone was set.
// Between those the program sleeps.
class TickScheduler {
 public:
  TickScheduler(Core& core, ClockTick& tick, WallClockTimer& timer);
  ~TickScheduler();
  TickScheduler(const TickScheduler&) = delete;
  TickScheduler& operator=(const TickScheduler&) = delete;

  // The first tick comes at the start of the next second.
  void Start();
  // The clock was set or the computer woke from suspend: the tick runs at once.
  void ClockWasSet();
  // The main window's clock came on screen or went away: while it shows, it changes with every
  // minute.
  void SetClockShown(bool shown);

 private:
  void RunTick();
  // From the scan minute `minute` on, the list is taken to stay as it is.
  void LookAhead(TDateTime minute);
  void CheckSoon();
  void Arm(const QDateTime& when);

  Core& core_;
  ClockTick& tick_;
  WallClockTimer& timer_;
  // Since the scan minute quietFrom_, the list and the settings unchanged and the clock never set
  // back, no scan has work before firstWork_: those minutes skip the pass over the list.
  bool quiet_ = false;
  TDateTime quietFrom_ = 0;
  TDateTime firstWork_ = 0;
  bool clockShown_ = false;
  QDateTime wakeAt_;
  // The timer is set for the start of the second after a change and has not fired yet.
  bool soonArmed_ = false;
};

}  // namespace chimeron
