#include "schedule/occurrences.h"

#include <QLocale>

#include "app/core.h"
#include "app/main_view.h"
#include "log/log_line.h"
#include "schedule/calendar.h"

namespace chimeron {
namespace {

void LogRemoved(Core& core, int index) {
  if (core.Settings.LogEvent2) core.WriteLog(index, kMarkRemoved);
}

void LogAdded(Core& core, int index) {
  if (core.Settings.LogEvent1) core.WriteLog(index, kMarkAdded);
}

}  // namespace

void AdvanceOccurrence(Core& core, int index) {
  TAlarmRec& rec = core.Alarms[std::size_t(index)];
  if (!IsUsableDate(rec.AlarmDate)) return;
  LogRemoved(core, index);
  rec.AlarmDate = AddPeriod(rec.RepeatKind, rec.AlarmDate, +1);
  while (!IsAllowedDay(rec)) rec.AlarmDate += 1;
  LogAdded(core, index);
}

void SkipComingAlarm(Core& core) {
  const int index = core.Announcement.CurrentIndex;
  if (index < 0 || index >= int(core.Alarms.size())) return;
  TAlarmRec& rec = core.Alarms[std::size_t(index)];
  const TDateTime now = TruncToMinute(core.Now());
  if (core.Announcement.Kind == AnnouncementKind::Before) {
    if (rec.RepeatKind == kRepeatNone) {
      rec.AlarmDone = kFlagOn;
    } else if (IsRepeating(rec.RepeatKind) && IsUsableDate(rec.AlarmDate) &&
               IsUsableDate(rec.AfterDate)) {
      LogRemoved(core, index);
      rec.AlarmDate = AddPeriod(rec.RepeatKind, rec.AlarmDate, +1);
      rec.AfterDate = AddPeriod(rec.RepeatKind, rec.AfterDate, +1);
      while (!(IsAfter(rec.AlarmDate, now) && IsAllowedDay(rec))) {
        rec.AlarmDate += 1;
        rec.AfterDate += 1;
      }
      LogAdded(core, index);
    }
  }
  if (IsSet(rec.RemindBefore)) rec.BeforeDone = kFlagOff;
  rec.ShownDate = rec.AlarmDate;
  rec.SyncShownDate = kFlagOff;
}

void SkipSelectedAlarms(Core& core, const std::vector<int>& selectedRows) {
  if (selectedRows.empty() || core.Editor.EditMode) return;
  std::vector<bool> selected(core.Alarms.size(), false);
  for (const int row : selectedRows)
    if (row >= 0 && row < int(selected.size())) selected[std::size_t(row)] = true;
  for (int i = 0; i < int(core.Alarms.size()); ++i) {
    if (!selected[std::size_t(i)]) continue;
    TAlarmRec& rec = core.Alarms[std::size_t(i)];
    if (IsSet(rec.RemindBefore)) rec.BeforeDone = kFlagOff;
    if (rec.RepeatKind == kRepeatNone)
      rec.AlarmDone = kFlagOn;
    else if (IsRepeating(rec.RepeatKind))
      AdvanceOccurrence(core, i);
  }
  core.SortSaveRefill();
  core.NextAlarmSummary();
}

QString NextAlarmText(const Core& core) {
  const int index = core.Announcement.CurrentIndex;
  if (index < 0 || index >= int(core.Alarms.size())) return {};
  const TAlarmRec& rec = core.Alarms[std::size_t(index)];
  if (!IsRepeating(rec.RepeatKind) || !IsUsableDate(rec.AlarmDate)) return {};
  const TDateTime now = TruncToMinute(core.Now());
  TDateTime next = AddPeriod(rec.RepeatKind, rec.AlarmDate, +1);
  while (!(IsAfter(next, now) && IsAllowedDate(rec, next))) next += 1;
  // By the time an after-reminder shows, the tick has already moved the alarm on.
  if (core.Announcement.Kind == AnnouncementKind::After) next = AddPeriod(rec.RepeatKind, next, -1);
  return QLocale().toString(ToQDate(next), QLocale::LongFormat);
}

}  // namespace chimeron
