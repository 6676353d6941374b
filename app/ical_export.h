#pragma once

#include <QByteArray>
#include <QDateTime>

#include "alarms/alarm_list.h"

namespace chimeron {

// The alarms as an iCalendar file: one VEVENT each, in floating local time (an alarm rings at
// its wall-clock time wherever and whenever it is, which is what a floating time says; a fixed
// zone would move it when the user travels), with its repeat rule, a VALARM for the alarm and
// one for each reminder, and a UID that stays the same for the same alarm in every export.
// stamp is the moment of the export, for DTSTAMP.
QByteArray ICalendarText(const AlarmList& alarms, const QDateTime& stamp);

// The UID of an alarm: built from what stays while a repeating alarm moves on (the text, the
// repeat, the weekday filter, the time and the day its kind keeps), so the next export of the
// same alarm names it the same. Equal alarms are told apart by their number among them.
QByteArray AlarmUid(const TAlarmRec& rec, int sameBefore);

}  // namespace chimeron
