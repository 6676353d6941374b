#pragma once

#include <QString>

#include "alarms/day_count.h"

namespace chimeron {

struct AlarmFormTexts;

// The counter line of the alarm windows: time passed since the shown occurrence ("Passed: 1 day
// and 2:00:00"), or in a before-reminder the time remaining ("Remains: 0:14:59").
QString ElapsedText(TDateTime shown, TDateTime now, bool beforeReminder, const AlarmFormTexts& texts);

}  // namespace chimeron
