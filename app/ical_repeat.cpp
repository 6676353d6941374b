#include "app/ical_repeat.h"

#include <QDate>

#include "schedule/calendar.h"

namespace chimeron {
namespace {

constexpr const char* kDayNames[7] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

bool FilterOn(const std::array<char, 7>& onlyOn) {
  for (char flag : onlyOn)
    if (IsSet(flag)) return true;
  return false;
}

// The day of the month, or the last day of a shorter month: "BYMONTHDAY=28,...,d;BYSETPOS=-1".
QByteArray ClampedDay(int day) {
  QByteArray days;
  for (int d = 28; d <= day; ++d) days += (d > 28 ? "," : "") + QByteArray::number(d);
  return "BYMONTHDAY=" + days + ";BYSETPOS=-1";
}

template <std::size_t N>
int Count(const short (&values)[N]) {
  int n = 0;
  while (n < int(N) && values[n] != ICAL_RECURRENCE_ARRAY_MAX) ++n;
  return n;
}

// Monday first, from libical's Sunday-first weekday numbers.
int MondayFirst(icalrecurrencetype_weekday day) { return (int(day) + 5) % 7; }

// The clamp form written above, for the given day of the month.
bool IsClampedDay(const icalrecurrencetype& rule, int day) {
  if (day <= 28 || Count(rule.by_set_pos) != 1 || rule.by_set_pos[0] != -1) return false;
  const int n = Count(rule.by_month_day);
  if (n != day - 27) return false;
  for (int i = 0; i < n; ++i)
    if (rule.by_month_day[i] != 28 + i) return false;
  return true;
}

// The one day of the month the rule names, as the start's day: true when there is no other.
bool OnStartDay(const icalrecurrencetype& rule, int day, bool& monthEnd) {
  if (IsClampedDay(rule, day)) return true;
  if (Count(rule.by_set_pos) != 0) return false;
  const int n = Count(rule.by_month_day);
  if (n == 0 || (n == 1 && rule.by_month_day[0] == day)) {
    monthEnd = day > 28;
    return true;
  }
  // The last day of every month: the alarm clock keeps the shorter day once it reached one.
  if (n == 1 && rule.by_month_day[0] == -1) {
    monthEnd = true;
    return true;
  }
  return false;
}

// Whether a monthly rule on the day moved by days falls on the same day of every month.
bool MonthDayMoves(int day, int days) { return day <= 28 && day + days >= 1 && day + days <= 28; }

// Whether a yearly rule on the date moved by days falls on the same date of every year: not where
// a leap day lies on either side.
bool YearDayMoves(int month, int day, int days) {
  const QDate common = QDate(2023, month, day).addDays(days);
  const QDate leap = QDate(2024, month, day).addDays(days);
  return common.isValid() && leap.isValid() && common.month() == leap.month() && common.day() == leap.day();
}

}  // namespace

WrittenRepeat RepeatRule(const TAlarmRec& rec) {
  WrittenRepeat written;
  const DateTimeParts p = DecodeDateTime(rec.AlarmDate);
  const bool filter = FilterOn(rec.OnlyOn);
  switch (rec.RepeatKind) {
    case kRepeatDaily:
      written.rrule = "FREQ=DAILY";
      if (filter) written.rrule += ";BYDAY=" + WeekdayList(rec.OnlyOn);
      return written;
    case kRepeatWeekly:
      // A week on from an allowed day is the same weekday again: the filter only decides where
      // the alarm first lands, and the start already stands there.
      written.rrule = "FREQ=WEEKLY";
      written.filterApart = filter;
      return written;
    case kRepeatMonthly:
      written.rrule = "FREQ=MONTHLY;" + (p.day > 28 ? ClampedDay(p.day) : "BYMONTHDAY=" + QByteArray::number(p.day));
      break;
    case kRepeatYearly:
      written.rrule = "FREQ=YEARLY;BYMONTH=" + QByteArray::number(p.month) + ';' +
                      (p.month == 2 && p.day == 29 ? ClampedDay(29) : "BYMONTHDAY=" + QByteArray::number(p.day));
      break;
    default:
      return written;
  }
  written.filterApart = filter;
  if (p.day > 28 && (rec.RepeatKind == kRepeatMonthly || p.month == 2))
    written.note = QStringLiteral(
        "Chimeron moves this alarm to the last day of a shorter month and keeps that day from then on; "
        "the rule repeats on the day itself wherever the month has it.");
  if (filter)
    written.note += QStringLiteral(
        "%1Chimeron moves each occurrence on to the next weekday of X-CHIMERON-ONLY-ON; the rule does not.")
                        .arg(written.note.isEmpty() ? QString() : QStringLiteral(" "));
  return written;
}

ReadRepeat ReadRepeatRule(const icalrecurrencetype& rule, int month, int day) {
  ReadRepeat read;
  if (rule.freq == ICAL_SECONDLY_RECURRENCE || rule.freq == ICAL_MINUTELY_RECURRENCE ||
      rule.freq == ICAL_HOURLY_RECURRENCE) {
    read.moreThanDaily = true;
    return read;
  }
  const bool bounded = rule.count != 0 || !icaltime_is_null_time(rule.until);
  const bool finer = Count(rule.by_second) || Count(rule.by_minute) || Count(rule.by_hour) ||
                     Count(rule.by_year_day) || Count(rule.by_week_no);
  if (rule.interval > 1 || bounded || finer || rule.rscale != nullptr) return read;
  const int days = Count(rule.by_day);
  std::array<bool, 7> named{};
  for (int i = 0; i < days; ++i) {
    if (icalrecurrencetype_day_position(rule.by_day[i]) != 0) return read;
    named[std::size_t(MondayFirst(icalrecurrencetype_day_day_of_week(rule.by_day[i])))] = true;
  }
  const bool monthParts = Count(rule.by_month) || Count(rule.by_month_day) || Count(rule.by_set_pos);
  switch (rule.freq) {
    case ICAL_DAILY_RECURRENCE:
      if (monthParts) return read;
      read.kind = kRepeatDaily;
      read.onlyOn = named;
      return read;
    case ICAL_WEEKLY_RECURRENCE:
      if (monthParts) return read;
      // Several days of each week is every day on those weekdays; one day is once a week.
      read.kind = days > 1 ? kRepeatDaily : kRepeatWeekly;
      if (days > 1) read.onlyOn = named;
      return read;
    case ICAL_MONTHLY_RECURRENCE:
      if (days || Count(rule.by_month) || !OnStartDay(rule, day, read.monthEnd)) return read;
      read.kind = kRepeatMonthly;
      return read;
    case ICAL_YEARLY_RECURRENCE: {
      const int months = Count(rule.by_month);
      if (days || months > 1 || (months == 1 && rule.by_month[0] != month)) return read;
      if (!OnStartDay(rule, day, read.monthEnd)) return read;
      // Only the 29th of February has a shorter year to be clamped in.
      read.monthEnd = month == 2 && day == 29 && !IsClampedDay(rule, day);
      read.kind = kRepeatYearly;
      return read;
    }
    default:
      return read;
  }
}

void MoveRepeatDays(ReadRepeat& repeat, int month, int day, int days) {
  if (days == 0 || repeat.kind == kRepeatNone) return;
  const bool sayable = repeat.kind == kRepeatDaily || repeat.kind == kRepeatWeekly ||
                       (repeat.kind == kRepeatMonthly && !repeat.monthEnd && MonthDayMoves(day, days)) ||
                       (repeat.kind == kRepeatYearly && !repeat.monthEnd && YearDayMoves(month, day, days));
  if (!sayable) {
    repeat = ReadRepeat();
    return;
  }
  std::array<bool, 7> moved{};
  for (int k = 0; k < 7; ++k) moved[std::size_t(((k + days) % 7 + 7) % 7)] = repeat.onlyOn[std::size_t(k)];
  repeat.onlyOn = moved;
}

bool ReadWeekdayList(const QByteArray& list, std::array<bool, 7>& onlyOn) {
  std::array<bool, 7> flags{};
  for (const QByteArray& name : list.trimmed().toUpper().split(',')) {
    std::size_t k = 0;
    while (k < 7 && name != kDayNames[k]) ++k;
    if (k == 7) return false;
    flags[k] = true;
  }
  onlyOn = flags;
  return true;
}

QByteArray WeekdayList(const std::array<char, 7>& onlyOn) {
  QByteArray list;
  for (std::size_t k = 0; k < 7; ++k)
    if (IsSet(onlyOn[k])) list += (list.isEmpty() ? "" : ",") + QByteArray(kDayNames[k]);
  return list;
}

}  // namespace chimeron
