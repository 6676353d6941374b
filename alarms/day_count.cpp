/*
 * Converts between day-count doubles and calendar dates and times. Decoding, and with it each
 * conversion to a Qt type, first passes through Sanitized, so arbitrary doubles from a file end up
 * as valid dates.
 */
#include "alarms/day_count.h"

#include <algorithm>
#include <cmath>

namespace chimeron {
namespace {

constexpr qint64 kJulianDayOfZero = 2415019;  // 30 December 1899
constexpr double kFirstDay = -693593.0;        // 1 January 0001
constexpr double kLastDay = 2958465.0;         // 31 December 9999
constexpr qint64 kMsecPerDay = 86400000;

// NaN would slip through clamp, because its comparisons are false. The upper bound stops at
// 0.999999 of the last day, about 23:59:59.914, so rounding cannot carry into year 10000.
double Sanitized(TDateTime t) {
  if (!std::isfinite(t)) return 0.0;
  return std::clamp(t, kFirstDay, kLastDay + 0.999999);
}

}  // namespace

// Example: 29 December 1899, 06:00 is day -1 with time 0.25 and becomes -1.25, not -0.75.
TDateTime EncodeDateTime(const DateTimeParts& p) {
  const QDate date(p.year, p.month, p.day);
  const double days = double(date.toJulianDay() - kJulianDayOfZero);
  const double time =
      double(((p.hour * 60 + p.minute) * 60 + p.second) * 1000 + p.msec) / double(kMsecPerDay);
  // Days before the zero date carry their time of day as a positive fraction below the day.
  return days >= 0 ? days + time : days - time;
}

DateTimeParts DecodeDateTime(TDateTime t) {
  t = Sanitized(t);
  double whole = std::trunc(t);
  qint64 ms = std::llround(std::fabs(t - whole) * double(kMsecPerDay));
  // Rounding to milliseconds can fill the day: 1.9999999999 gives 86400000 ms, which becomes day 2
  // at midnight.
  if (ms >= kMsecPerDay) {
    ms -= kMsecPerDay;
    whole += t >= 0 ? 1 : -1;
  }
  const QDate date = QDate::fromJulianDay(qint64(whole) + kJulianDayOfZero);
  DateTimeParts p;
  p.year = date.year();
  p.month = date.month();
  p.day = date.day();
  p.hour = int(ms / 3600000);
  p.minute = int(ms / 60000 % 60);
  p.second = int(ms / 1000 % 60);
  p.msec = int(ms % 1000);
  return p;
}

TDateTime FromQDateTime(const QDateTime& local) {
  const QDateTime lt = local.toLocalTime();
  const QDate d = lt.date();
  const QTime tm = lt.time();
  return EncodeDateTime({d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second(), tm.msec()});
}

QDateTime ToQDateTime(TDateTime t) {
  const DateTimeParts p = DecodeDateTime(t);
  return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second, p.msec));
}

QDate ToQDate(TDateTime t) {
  const DateTimeParts p = DecodeDateTime(t);
  return QDate(p.year, p.month, p.day);
}

QTime ToQTime(TDateTime t) {
  const DateTimeParts p = DecodeDateTime(t);
  return QTime(p.hour, p.minute, p.second, p.msec);
}

double DayPart(TDateTime t) { return std::trunc(Sanitized(t)); }

int IsoWeekday(TDateTime t) {
  // Day 0 was a Saturday (ISO 6).
  const qint64 days = qint64(DayPart(t));
  // The remainder of a negative number is negative in C++, hence the added 7: day -6 gives -1,
  // then 6, so 7, a Sunday.
  return int(((days + 5) % 7 + 7) % 7) + 1;
}

}  // namespace chimeron
