#pragma once

#include <QString>

#include "alarms/alarm_list.h"

namespace chimeron {

class Core;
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

// The summary of alarms due today and tomorrow; also sets the tray hint.
QString NextAlarmSummary(Core& core);

}  // namespace chimeron
