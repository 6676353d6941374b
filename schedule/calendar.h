#pragma once

#include <array>
#include <cmath>
#include <optional>

#include "alarms/alarm_rec.h"

namespace chimeron {

// Calendar rules of the alarm clock, on day counts in local wall-clock time: adding a day keeps
// the wall-clock time, whatever daylight saving does.

// A finite date between the years 1 and 9999. A record from a damaged or foreign file may hold
// anything; the operations that walk day by day leave such a record alone instead of walking
// for ever. Inline, with the next: every pass over the list asks them of each record.
inline bool IsUsableDate(TDateTime t) { return std::isfinite(t) && t >= -693593.0 && t < 2958466.0; }
// The last minute of the calendar, 31 December 9999 23:59.
inline constexpr TDateTime kLastMinuteOfCalendar = 2958465.0 + 1439.0 / 1440.0;
// All three dates of the record are usable. Any other record is shown as invalid and kept as it
// is: never announced, moved or finished by the clock.
inline bool HasUsableDates(const TAlarmRec& rec) {
  return IsUsableDate(rec.AlarmDate) && IsUsableDate(rec.AfterDate) && IsUsableDate(rec.ShownDate);
}

TDateTime TruncToMinute(TDateTime t);
// Two date-times are the same moment when they differ by less than one millisecond.
bool SameMoment(TDateTime a, TDateTime b);
// a is before b when b is at least one millisecond later.
bool IsBefore(TDateTime a, TDateTime b);
bool IsAfter(TDateTime a, TDateTime b);

// t moved by n whole days at the same time of day. Dates before the zero day keep their time as
// a fraction below the day count, so this is not simply t + n.
TDateTime AddDays(TDateTime t, double n);

// One repeat period ('D', 'W', 'M', 'Y') times n (+1 or -1). Months clamp to their last day.
TDateTime AddPeriod(char repeatKind, TDateTime t, int n);

// Whether the weekday filter allows the weekday of the given date.
bool IsAllowedDate(const TAlarmRec& rec, TDateTime date);

// The walks over days. Each ends within a week, and the end of the calendar (31 December 9999)
// gives no date rather than a walk without end.
// The first of t and the six days after it whose weekday the alarm's filter allows.
std::optional<TDateTime> FirstAllowedFrom(const TAlarmRec& rec, TDateTime t);
// The first of t, t + 1 day, t + 2 days ... that lies after now on an allowed weekday.
std::optional<TDateTime> FirstAllowedAfter(const TAlarmRec& rec, TDateTime t, TDateTime now);

// The date of a new alarm under the editor's weekday boxes (Monday first): t itself when no box
// or t's weekday is set, else the next date after t on the lowest-numbered set weekday.
TDateTime FirstAllowedDate(TDateTime t, const std::array<bool, 7>& flags);

}  // namespace chimeron
