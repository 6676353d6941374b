#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <array>

#include "alarms/alarm_rec.h"

namespace chimeron {

// The dates an alarm can be given in the editor and from the command line: from the first day of
// 2000 to the end of the calendar the alarm record can hold.
inline const QDate kFirstEditorDate(2000, 1, 1);
inline const QDate kLastEditorDate(9999, 12, 31);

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
