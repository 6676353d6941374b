/*
 * Does date arithmetic on fractional day counts: comparing moments to the millisecond, stepping by
 * days or repeat periods, and finding dates a weekday filter allows. The searches step with
 * AddDays, so the time of day survives. FirstAllowedAfter first gets past now, then leaves the
 * weekday to FirstAllowedFrom, which tries seven days at most.
 */
#include "schedule/calendar.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace chimeron {

TDateTime TruncToMinute(TDateTime t) {
  DateTimeParts p = DecodeDateTime(t);
  p.second = 0;
  p.msec = 0;
  return EncodeDateTime(p);
}

bool SameMoment(TDateTime a, TDateTime b) {
  return a - b < kOneMillisecond && b - a < kOneMillisecond;
}

bool IsBefore(TDateTime a, TDateTime b) { return b - a >= kOneMillisecond; }
bool IsAfter(TDateTime a, TDateTime b) { return a - b >= kOneMillisecond; }

TDateTime AddDays(TDateTime t, double n) {
  // Below zero the fraction still counts forward in the day: -1.25 is 06:00 on day -1, and one day
  // later is 0.25, where plain addition would give -0.75.
  const double day = std::trunc(t);
  const double time = std::fabs(t - day);
  const double moved = day + n;
  return moved >= 0 ? moved + time : moved - time;
}

TDateTime AddPeriod(char repeatKind, TDateTime t, int n) {
  int months = 0;
  switch (repeatKind) {
    case kRepeatDaily:
      return AddDays(t, n);
    case kRepeatWeekly:
      return AddDays(t, 7.0 * n);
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
  // Months counted from zero let division carry the year: December plus 1 gives month 0 of the
  // next year, stored as 1.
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

std::optional<TDateTime> FirstAllowedFrom(const TAlarmRec& rec, TDateTime t) {
  for (int day = 0; day < 7; ++day) {
    const TDateTime d = AddDays(t, day);
    if (!IsUsableDate(d)) return std::nullopt;
    if (IsAllowedDate(rec, d)) return d;
  }
  return std::nullopt;
}

std::optional<TDateTime> FirstAllowedAfter(const TAlarmRec& rec, TDateTime t, TDateTime now) {
  if (!IsUsableDate(t)) return std::nullopt;
  // Straight to the day before now's, then at most two single days to pass now.
  const double behind = DayPart(now) - DayPart(t) - 1;
  // With t = 3.25 and now = 10.5 this jumps 6 days to 9.25; the loop then passes 10.25 and stops
  // at 11.25.
  TDateTime d = behind > 0 ? AddDays(t, behind) : t;
  for (int day = 0; day < 2 && !IsAfter(d, now); ++day) d = AddDays(d, 1);
  return FirstAllowedFrom(rec, d);
}

TDateTime FirstAllowedDate(TDateTime t, const std::array<bool, 7>& flags) {
  const auto lowest = std::find(flags.begin(), flags.end(), true);
  if (lowest == flags.end() || flags[std::size_t(IsoWeekday(t) - 1)]) return t;
  const int weekday = int(lowest - flags.begin()) + 1;
  // Adding 7 keeps the remainder from going negative: from Wednesday (3) to Monday (1) is 5 days,
  // even if Friday is set too.
  const int ahead = (weekday - IsoWeekday(t) + 7) % 7;
  const TDateTime d = AddDays(t, ahead);
  return IsUsableDate(d) ? d : t;
}

}  // namespace chimeron
