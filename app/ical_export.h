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

// The UID of an alarm: its id, so that every export names the same alarm the same, however it
// was edited or moved on since.
QByteArray AlarmUid(const TAlarmRec& rec);

}  // namespace chimeron
