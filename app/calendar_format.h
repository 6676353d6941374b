#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "alarms/alarm_list.h"
#include "app/ical_import.h"

namespace chimeron {

// Calendar files (iCalendar) as the calendar commands read and write them.
class CalendarFormat {
 public:
  virtual ~CalendarFormat() = default;
  // The alarms as a calendar file, stamped with the moment of the export; empty, with error
  // saying why, when it cannot be made.
  virtual QByteArray Write(const AlarmList& alarms, const QDateTime& stamp, QString& error) = 0;
  // The alarms a calendar file adds to existing at their next occurrence after now; a file that
  // cannot be read comes back with read.error set.
  virtual ICalImport Read(const QByteArray& bytes, const QDateTime& now, const AlarmList& existing) = 0;
};

}  // namespace chimeron
