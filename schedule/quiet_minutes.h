#pragma once

#include <QDateTime>

#include "alarms/alarm_list.h"
#include "state/settings.h"

namespace chimeron {

// The earliest moment, from the scan minute `minute` on, at which a scan of the clock tick could
// find work in the list as it stands: a reminder's own minute, an alarm's date, the time after
// which a missed alarm is set aside. Scan minutes more than a millisecond before it have no work
// for any scan, so a tick there only keeps the clock going. Infinity when nothing ever can.
TDateTime FirstMomentWithWork(const AlarmList& alarms, const TSettings& settings, TDateTime minute);

// Whether a tick at the scan minute `minute` has no work, given FirstMomentWithWork.
bool QuietMinute(TDateTime minute, TDateTime firstWork);

// The wake after the quiet scan minute `minute` when no clock is on screen: the start of the first
// minute that is not quiet, or of the next day, whose first tick brings the day's counts up to
// date. `nextMinute`, the next minute's wake, when that is no later, or when the offset from UTC
// changes on the way: daylight saving moves the wall clock under a wake planned in local time.
QDateTime EndOfQuiet(TDateTime minute, TDateTime firstWork, const QDateTime& nextMinute);

}  // namespace chimeron
