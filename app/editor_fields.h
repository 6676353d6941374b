#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <array>

#include "alarms/alarm_rec.h"

namespace chimeron {

// What the editor's controls hold, as the record fields they feed.
struct EditorFields {
  QDate date;
  QTime time;
  QString content;
  char repeatKind = kRepeatNone;
  std::array<bool, 7> onlyOn{};  // Monday first
  bool remindBefore = false;
  int beforeMinutes = 15;
  bool remindAfter = false;
  int afterMinutes = 15;
};

// The requested date and time: the picked date plus the picked time in whole minutes.
TDateTime RequestedDateTime(const EditorFields& fields);

// The record the editor writes, with the given Active flag; AlarmDate goes to the first allowed
// weekday, reminder minutes of an unticked reminder are 15.
TAlarmRec RecordFromFields(const EditorFields& fields, char active);

// The fields loaded from a record for changing it.
EditorFields FieldsFromRecord(const TAlarmRec& rec);

}  // namespace chimeron
