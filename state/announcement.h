#pragma once

#include <QUuid>

#include "alarms/alarm_rec.h"

namespace chimeron {

enum class AnnouncementKind { None, Alarm, Before, After };

// What an alarm window announces, handed over by the clock tick: the alarm by its id, the kind,
// and the alarm as it was at that moment (its occurrence among it). The window shows this copy
// whatever happens to the list meanwhile, and its answers reach the alarm through the id.
struct Announcement {
  QUuid alarmId;
  AnnouncementKind kind = AnnouncementKind::None;
  TAlarmRec alarm;
};

}  // namespace chimeron
