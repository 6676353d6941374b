#pragma once

#include <QString>

#include "alarms/alarm_list.h"

namespace chimeron {

struct TSettings;
struct MainFormTexts;

struct DueCounts {
  int active = 0;  // active and not finished
  int today = 0;
  int tomorrow = 0;
};

// Counts active, unfinished alarms with usable dates due today and tomorrow. Daily alarms due today count for
// tomorrow as well when tomorrow's weekday is allowed; alarms dated before today count nowhere.
DueCounts CountDueAlarms(const AlarmList& alarms, TDateTime now);

// "Today 2, Tomorrow 1", or the lock, no-alarms or no-active-alarms text.
QString NextAlarmSummaryText(const AlarmList& alarms, const TSettings& settings,
                             const MainFormTexts& texts, TDateTime now);

}  // namespace chimeron
