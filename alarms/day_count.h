#pragma once

#include <QDateTime>

namespace chimeron {

// A date-time as the alarms file stores it: whole days since 30 December 1899 plus the time
// of day as a fraction, in local wall-clock time without any time zone.
using TDateTime = double;

inline constexpr double kOneMinute = 1.0 / 1440.0;
inline constexpr double kOneMillisecond = 1.0 / 86400000.0;

struct DateTimeParts {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int msec = 0;
};

TDateTime EncodeDateTime(const DateTimeParts& parts);

// Values from a damaged or foreign file may be anything; they are clamped to years 1..9999
// so that every calendar operation stays defined.
DateTimeParts DecodeDateTime(TDateTime t);

TDateTime FromQDateTime(const QDateTime& local);
QDateTime ToQDateTime(TDateTime t);
QDate ToQDate(TDateTime t);
// The time of day of t. With ToQDate this reads a stored date without a time zone: a wall-clock
// time inside a daylight-saving gap has no valid local QDateTime, but it is a valid stored date.
QTime ToQTime(TDateTime t);

// The whole days of t, as a day count.
double DayPart(TDateTime t);

// ISO weekday of the date part: 1 Monday .. 7 Sunday.
int IsoWeekday(TDateTime t);

}  // namespace chimeron
