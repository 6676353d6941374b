#pragma once

#include <vector>

#include "alarms/alarm_rec.h"

namespace chimeron {

// All alarms, addressed by index; row i of the list view shows AlarmList[i].
using AlarmList = std::vector<TAlarmRec>;

// Brings the list into ascending order of AlarmDate. Dates less than a millisecond apart count
// as equal and are never exchanged with each other directly.
void SortAlarmList(AlarmList& list);

}  // namespace chimeron
