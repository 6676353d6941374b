#include "schedule/calendar.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace chimeron {

bool IsUsableDate(TDateTime t) {
  return std::isfinite(t) && t >= -693593.0 && t < 2958466.0;
}

TDateTime TruncToMinute(TDateTime t) {
  DateTimeParts p = DecodeDateTime(t);
  p.second = 0;
  p.msec = 0;
  return EncodeDateTime(p);
}

TDateTime DateOnly(TDateTime t) {
  DateTimeParts p = DecodeDateTime(t);
  p.hour = p.minute = p.second = p.msec = 0;
  return EncodeDateTime(p);
}

bool SameMoment(TDateTime a, TDateTime b) {
  return a - b < kOneMillisecond && b - a < kOneMillisecond;
}

bool IsBefore(TDateTime a, TDateTime b) { return b - a >= kOneMillisecond; }
bool IsAfter(TDateTime a, TDateTime b) { return a - b >= kOneMillisecond; }

TDateTime AddPeriod(char repeatKind, TDateTime t, int n) {
  int months = 0;
  switch (repeatKind) {
    case kRepeatDaily:
      return t + n;
    case kRepeatWeekly:
      return t + 7 * n;
    case kRepeatMonthly:
      months = n;
      break;
    case kRepeatYearly:
      months = 12 * n;
      break;
    default:
      return t;
  }
  DateTimeParts p = DecodeDateTime(t);
  const int monthIndex = p.year * 12 + (p.month - 1) + months;
  if (monthIndex < 12) return t;  // before year 1
  p.year = monthIndex / 12;
  p.month = monthIndex % 12 + 1;
  p.day = std::min(p.day, QDate(p.year, p.month, 1).daysInMonth());
  return EncodeDateTime(p);
}

namespace {

// Off when no weekday is allowed: all seven '0' as the editor writes it, and also any other
// bytes a foreign file may hold, which would otherwise leave the weekday walks without an end.
bool FilterOff(const TAlarmRec& rec) {
  for (const char c : rec.OnlyOn)
    if (IsSet(c)) return false;
  return true;
}

}  // namespace

bool IsAllowedDate(const TAlarmRec& rec, TDateTime date) {
  return FilterOff(rec) || IsSet(rec.OnlyOn[std::size_t(IsoWeekday(date) - 1)]);
}

bool IsAllowedDay(const TAlarmRec& rec) { return IsAllowedDate(rec, rec.AlarmDate); }

TDateTime FirstAllowedDate(TDateTime t, const std::array<bool, 7>& flags) {
  bool any = false;
  for (const bool f : flags) any = any || f;
  if (!any || flags[std::size_t(IsoWeekday(t) - 1)]) return t;
  for (int weekday = 1; weekday <= 7; ++weekday) {
    if (!flags[std::size_t(weekday - 1)]) continue;
    TDateTime d = t + 1;
    while (IsoWeekday(d) != weekday) d += 1;
    return d;
  }
  return t;
}

}  // namespace chimeron
