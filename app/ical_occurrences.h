#pragma once

#include <libical/ical.h>

#include <QDate>
#include <QDateTime>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "alarms/day_count.h"

namespace chimeron {

// Times of calendar events as the alarm clock keeps them, and the walk over their occurrences.

inline constexpr int kAllDayHour = 9;

// The zone of a start, due or exception time: the file's VTIMEZONE or a zone libical knows by
// that name (resolved by libical already), else a Windows name such as "W. Europe Standard Time".
// unknownZone is set when none of them names it: the time is then read as local time.
icaltimetype WithZone(icaltimetype time, icalproperty* property, bool& unknownZone);

// Whether the time is a real date (and time of day) of the years 1 to 9999, the alarm clock's
// calendar. libical's own check ends at the year 3000.
bool IsCalendarTime(const icaltimetype& t);

// An occurrence in local wall-clock time to the minute. A whole day rings at kAllDayHour; a
// floating time is local already. A time of another zone that lies past the end of the calendar
// here (late on 31 December 9999 in a zone behind ours) comes back as no usable date.
TDateTime LocalMinute(const icaltimetype& t);

// Whether the zone stays the same number of hours from local time for a year from the given
// moment (seconds since 1970): only then does a repeat at a fixed local time follow the event's
// own clock.
bool KeepsLocalDistance(icaltimezone* zone, qint64 from);

// Seconds between two times of the same event; a floating time or a date is local time.
qint64 SecondsBetween(const icaltimetype& from, const icaltimetype& to);

// One occurrence: when it rings here, and the day it falls on in the event's own zone, which a
// zone far from ours puts a day before or after the local one.
struct Occurrence {
  TDateTime local;
  QDate ownDay;

  // How many days the local date lies after the event's own (negative: before).
  int DaysAhead() const;
};

// The occurrences of an event in local time, walked in order: its repeat rule (when walkRule)
// or its start alone, less its exceptions, plus its extra dates.
class Occurrences {
 public:
  Occurrences(icalcomponent* event, const icaltimetype& anchor, icalproperty* rrule, bool walkRule, const QDateTime& now);

  // The first occurrence after the given moment.
  std::optional<Occurrence> FirstAfter(TDateTime moment);

 private:
  struct IteratorDeleter {
    void operator()(icalrecur_iterator* i) const { icalrecur_iterator_free(i); }
  };

  icaltimetype Zoned(icaltimetype t, icalproperty* p);

  icaltimetype anchor_;
  std::unique_ptr<icalrecur_iterator, IteratorDeleter> iterator_;
  int stepsLeft_ = 0;
  std::set<TDateTime> excluded_;
  std::vector<Occurrence> extra_;
};

}  // namespace chimeron
