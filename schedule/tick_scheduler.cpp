#include "schedule/tick_scheduler.h"

#include "platform/clock.h"
#include "platform/wall_clock_timer.h"
#include "schedule/calendar.h"
#include "schedule/clock_tick.h"
#include "schedule/quiet_minutes.h"
#include "state/core.h"

namespace chimeron {

TickScheduler::TickScheduler(Core& core, ClockTick& tick, WallClockTimer& timer)
    : core_(core), tick_(tick), timer_(timer) {}

TickScheduler::~TickScheduler() {
  core_.SetChangeListener(nullptr);
  timer_.onDue = nullptr;
  timer_.onClockChanged = nullptr;
}

void TickScheduler::Start() {
  timer_.onDue = [this] { RunTick(); };
  timer_.onClockChanged = [this] { ClockWasSet(); };
  core_.SetChangeListener([this](Changes) { CheckSoon(); });
  CheckSoon();
}

void TickScheduler::RunTick() {
  // The timer that was set has fired: a change from here on sets it again.
  soonArmed_ = false;
  const TDateTime minute = TruncToMinute(core_.Now());
  // The first tick after a change looks the list over before it runs: a minute found quiet then
  // needs no scan of its own.
  const bool lookedAhead = !quiet_ && !tick_.Announcing();
  if (lookedAhead) LookAhead(minute);
  // A minute left unfinished by an alarm window is looked at whatever the look ahead found.
  if (quiet_ && !tick_.ResumePending() && minute >= quietFrom_ && QuietMinute(minute, firstWork_)) {
    tick_.QuietTick();
    // What a failed write left unsaved keeps the ticks coming, each trying again.
    if (tick_.LastTickChanged()) quiet_ = false;
  } else {
    quiet_ = false;
    tick_.TimerTimer();
    // A tick that found nothing to change leaves a list that stays as it is until told otherwise;
    // one looked over for this very minute needs no second look.
    if (!tick_.Announcing() && !tick_.LastTickChanged()) {
      if (lookedAhead)
        quiet_ = true;
      else
        LookAhead(minute);
    }
  }
  // While an alarm window is open the ticks only keep the clock going, once a minute; its closing
  // changes the list, which brings the next tick a second later.
  QDateTime wake = tick_.NextCheckDue();
  if (quiet_ && !clockShown_) {
    wake = EndOfQuiet(minute, firstWork_, wake);
    tick_.PostponeNextCheck(wake);
  }
  Arm(wake);
}

void TickScheduler::LookAhead(TDateTime minute) {
  quiet_ = true;
  quietFrom_ = minute;
  firstWork_ = FirstMomentWithWork(core_.Alarms, core_.Settings, minute);
}

void TickScheduler::CheckSoon() {
  quiet_ = false;
  // Changes come in bursts (a catch-up moves thousands of records): once the timer is set for the
  // next second, the changes before it fires need nothing more, not even a look at the clock.
  if (soonArmed_) return;
  Arm(NextSecondStart(core_.clock.now()));
  soonArmed_ = true;
}

void TickScheduler::SetClockShown(bool shown) {
  clockShown_ = shown;
  if (!shown || !wakeAt_.isValid()) return;
  const QDateTime nextMinute = NextMinuteStart(core_.clock.now());
  if (wakeAt_ > nextMinute) Arm(nextMinute);
}

void TickScheduler::Arm(const QDateTime& when) {
  soonArmed_ = false;
  wakeAt_ = when;
  timer_.ArmAt(when);
}

void TickScheduler::ClockWasSet() {
  quiet_ = false;
  tick_.ClockWasSet();
  RunTick();
}

}  // namespace chimeron
