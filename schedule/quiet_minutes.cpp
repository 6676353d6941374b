#include "schedule/quiet_minutes.h"

#include <algorithm>
#include <limits>

#include "schedule/calendar.h"
#include "schedule/clock_tick.h"

namespace chimeron {
namespace {

// The scans compare moments to within a millisecond; twice that keeps the bound on the safe side.
constexpr TDateTime kMargin = 2 * kOneMillisecond;

// The first scan minute that is not quiet.
TDateTime FirstBusyMinute(TDateTime firstWork) {
  const TDateTime minute = TruncToMinute(firstWork - kMargin);
  // Half a minute more keeps the sum clear of a rounding just below the next minute.
  return QuietMinute(minute, firstWork) ? TruncToMinute(minute + 1.5 * kOneMinute) : minute;
}

}  // namespace

TDateTime FirstMomentWithWork(const AlarmList& alarms, const TSettings& settings, TDateTime minute) {
  TDateTime first = std::numeric_limits<TDateTime>::infinity();
  const auto from = [&](TDateTime t) { first = std::min(first, t); };
  // A reminder is due in its own minute only: one whose minute has passed never comes back
  // while the clock moves forward.
  const auto at = [&](TDateTime t) {
    if (t >= minute - kMargin) from(t);
  };
  for (const TAlarmRec& rec : alarms) {
    // Records the clock leaves alone, as every scan does.
    if (!HasUsableDates(rec)) continue;
    const bool active = IsSet(rec.Active);
    if (!IsSet(rec.AlarmDone)) {
      if (active && IsSet(rec.RemindBefore) && !IsSet(rec.BeforeDone))
        at(rec.AlarmDate - rec.BeforeMinutes * kOneMinute);
      if (active) from(rec.AlarmDate);
      if (settings.Filtr) from(rec.AlarmDate + settings.FiltrValue / 24.0);
    }
    if (active && IsSet(rec.RemindAfter) && !IsSet(rec.AfterDone)) at(rec.AfterDate);
  }
  return first;
}

bool QuietMinute(TDateTime minute, TDateTime firstWork) { return minute + kMargin < firstWork; }

QDateTime EndOfQuiet(TDateTime minute, TDateTime firstWork, const QDateTime& nextMinute) {
  const TDateTime nextDay = DayPart(minute) + 1;
  // Compared first: a moment past the calendar's end, or none at all, has no minute of its own.
  const QDateTime wake = MinuteStart(firstWork < nextDay ? FirstBusyMinute(firstWork) : nextDay);
  if (!wake.isValid() || wake <= nextMinute || wake.offsetFromUtc() != nextMinute.offsetFromUtc())
    return nextMinute;
  return wake;
}

}  // namespace chimeron
