#include "app/editor_fields.h"

#include <algorithm>

#include "schedule/calendar.h"

namespace chimeron {

TDateTime RequestedDateTime(const EditorFields& f) {
  return EncodeDateTime({f.date.year(), f.date.month(), f.date.day(), f.time.hour(), f.time.minute(), 0, 0});
}

TAlarmRec RecordFromFields(const EditorFields& f, char active) {
  TAlarmRec rec;
  rec.AlarmDate = FirstAllowedDate(RequestedDateTime(f), f.onlyOn);
  rec.ShownDate = rec.AlarmDate;
  SetContentText(rec, f.content);
  rec.RepeatKind = f.repeatKind;
  rec.BeforeDone = rec.AlarmDone = rec.AfterDone = rec.SyncShownDate = kFlagOff;
  rec.RemindBefore = Flag(f.remindBefore);
  rec.BeforeMinutes = f.remindBefore ? f.beforeMinutes : 15;
  rec.RemindAfter = Flag(f.remindAfter);
  rec.AfterMinutes = f.remindAfter ? f.afterMinutes : 15;
  // An alarm late on the calendar's last day has its reminder after at the last minute there is:
  // a later date could not be written, and the record would be kept as invalid, never announced.
  rec.AfterDate = std::min(rec.AlarmDate + rec.AfterMinutes * kOneMinute, kLastMinuteOfCalendar);
  rec.Active = active;
  for (std::size_t k = 0; k < 7; ++k) rec.OnlyOn[k] = Flag(f.onlyOn[k]);
  return rec;
}

EditorFields FieldsFromRecord(const TAlarmRec& rec) {
  EditorFields f;
  const QDateTime when = ToQDateTime(rec.AlarmDate);
  f.date = when.date();
  f.time = QTime(when.time().hour(), when.time().minute());
  f.content = ContentText(rec);
  f.repeatKind = IsRepeating(rec.RepeatKind) ? rec.RepeatKind : kRepeatNone;
  for (std::size_t k = 0; k < 7; ++k) f.onlyOn[k] = IsSet(rec.OnlyOn[k]);
  f.remindBefore = IsSet(rec.RemindBefore);
  f.beforeMinutes = f.remindBefore ? rec.BeforeMinutes : 15;
  f.remindAfter = IsSet(rec.RemindAfter);
  f.afterMinutes = f.remindAfter ? rec.AfterMinutes : 15;
  return f;
}

}  // namespace chimeron
