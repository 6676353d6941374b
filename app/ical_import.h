#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <map>
#include <vector>

#include "alarms/alarm_list.h"

namespace chimeron {

// Why an event came in simpler than it is.
enum class Simplified {
  RepeatRule,     // the rule has no equal: only the next occurrence
  MonthEnd,       // a day past the 28th: clamped in shorter months, and kept there
  ZoneShift,      // its zone changes the clocks on other dates than the local one
  UnknownZone,    // a TZID nobody knows: read as local time
  ReminderCut,    // a reminder further than 180 minutes away: 180 minutes
  ExtraReminders, // more reminders than one before and one after
  TextCut,        // more than 255 bytes of text
  AllDay,         // a whole day: the alarm rings at 09:00
};

// Why an event did not come in.
enum class Skipped {
  Past,               // no occurrence after now
  NoTime,             // neither a start nor a due time
  NoText,             // no summary, description or alarm text
  CancelledOrDone,    // STATUS:CANCELLED, or a finished task
  Duplicate,          // the same alarm is in the list already (or earlier in the file)
  NotAMessage,        // a KAlarm alarm that runs a command, plays a sound or sends e-mail
  ChangedOccurrence,  // one changed occurrence of a series (RECURRENCE-ID)
  Unreadable,         // its date or repeat rule could not be read
  MoreThanDaily,      // repeats by the second, minute or hour and its start is past
};

struct ICalImport {
  QString error;                          // not empty: the file is refused, nothing is to be added
  std::vector<TAlarmRec> alarms;          // to be added, in the file's order
  std::map<Simplified, int> simplified;   // alarms added in a simpler form, by reason
  int simplifiedAlarms = 0;               // how many of the added alarms that is
  std::map<Skipped, int> skipped;
};

// Reads the events and tasks of a calendar file (KAlarm's own calendars included) as alarms at
// their next occurrence after now, in local time; existing are the alarms already in the list.
ICalImport ReadICalendar(const QByteArray& bytes, const QDateTime& now, const AlarmList& existing);

}  // namespace chimeron
