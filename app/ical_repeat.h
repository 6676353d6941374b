#pragma once

#include <libical/ical.h>

#include <QByteArray>
#include <QString>
#include <array>

#include "alarms/alarm_rec.h"

namespace chimeron {

// How a repeat kind and weekday filter are written as an RRULE, and how an RRULE is read back.

struct WrittenRepeat {
  QByteArray rrule;         // empty for an alarm that does not repeat
  bool filterApart = false;  // the weekday filter is not in the rule and travels in an X- property
  QString note;             // where the rule is only the closest one iCalendar has: why
};

WrittenRepeat RepeatRule(const TAlarmRec& rec);

// What a rule became. kind is kRepeatNone when the rule has no equal: the event then comes in
// as its next occurrence only.
struct ReadRepeat {
  char kind = kRepeatNone;
  std::array<bool, 7> onlyOn{};  // Monday first
  bool monthEnd = false;         // a day past the 28th, which the alarm clock clamps and keeps
  bool moreThanDaily = false;    // seconds, minutes or hours: never walked through
};

// The rule of an event starting on the given day (year, month, day in the event's own time).
ReadRepeat ReadRepeatRule(const icalrecurrencetype& rule, int month, int day);

// The rule as it falls here when the event's zone puts its time the given number of days after
// (negative: before) its own date. A weekday filter turns with the days; a day of the month or
// year stays a rule only where every month or year has both days (year, month and day: the
// start's, in the event's own time). Where no rule here says the moved days, kind becomes
// kRepeatNone.
void MoveRepeatDays(ReadRepeat& repeat, int month, int day, int days);

// "MO,TU,..." to seven flags and back; false for a list that is not one.
bool ReadWeekdayList(const QByteArray& list, std::array<bool, 7>& onlyOn);
QByteArray WeekdayList(const std::array<char, 7>& onlyOn);

}  // namespace chimeron
