/*
 * Moves repeating alarms on to a later occurrence and works out the date that follows an announced
 * one. Each move adds one period to the alarm's date and then looks for an allowed weekday; when
 * the search returns nothing, the alarm is marked finished. Records are changed through
 * Core::UpdateAlarm, which brings the saving and refreshing with it; for selected rows these wait
 * until the batch ends.
 */
#include "schedule/occurrences.h"

#include <QLocale>

#include "i18n/date_format.h"
#include "log/log_line.h"
#include "schedule/calendar.h"
#include "state/core.h"
#include "state/main_view.h"

namespace chimeron {
namespace {

void LogRemoved(Core& core, int index) {
  if (core.Settings.LogEvent2) core.WriteLog(index, kMarkRemoved);
}

void LogAdded(Core& core, int index) {
  if (core.Settings.LogEvent1) core.WriteLog(index, kMarkAdded);
}

// One period on, then whole days until after now on an allowed weekday; the after-reminder
// moves by the same days. With no such day left in the calendar the alarm is finished.
void SkipToComingOccurrence(Core& core, int index, TDateTime now) {
  const TAlarmRec& rec = core.Alarms[std::size_t(index)];
  const TDateTime periodOn = AddPeriod(rec.RepeatKind, rec.AlarmDate, +1);
  const std::optional<TDateTime> coming = FirstAllowedAfter(rec, periodOn, now);
  if (!coming) {
    core.UpdateAlarm(index, [](TAlarmRec& finished) { finished.AlarmDone = kFlagOn; });
    return;
  }
  // WriteLog builds its line from the record as it stands, so the removed line has to come before
  // the update and the added line after it.
  LogRemoved(core, index);
  core.UpdateAlarm(index, [&](TAlarmRec& moved) {
    // A daily alarm on the 10th at 9:00 with its after-reminder at 10:00 has periodOn on the 11th;
    // if the 13th is the first allowed day, the reminder goes to the 11th and then two days on, to
    // the 13th at 10:00.
    moved.AfterDate = AddDays(AddPeriod(moved.RepeatKind, moved.AfterDate, +1), DayPart(*coming) - DayPart(periodOn));
    moved.AlarmDate = *coming;
  });
  LogAdded(core, index);
}

}  // namespace

// Changes AlarmDate alone and does not ask whether the alarm repeats, so callers check that first.
void AdvanceOccurrence(Core& core, int index) {
  if (index < 0 || index >= int(core.Alarms.size())) return;
  const TAlarmRec& rec = core.Alarms[std::size_t(index)];
  if (!HasUsableDates(rec)) return;
  const std::optional<TDateTime> next = FirstAllowedFrom(rec, AddPeriod(rec.RepeatKind, rec.AlarmDate, +1));
  // Past the end of the calendar there is no next occurrence: the alarm is finished instead of
  // staying due for ever.
  if (!next) {
    core.UpdateAlarm(index, [](TAlarmRec& finished) { finished.AlarmDone = kFlagOn; });
    return;
  }
  LogRemoved(core, index);
  core.UpdateAlarm(index, [&next](TAlarmRec& moved) { moved.AlarmDate = *next; });
  LogAdded(core, index);
}

void SkipComingAlarm(Core& core, int index) {
  if (index < 0 || index >= int(core.Alarms.size())) return;
  const TAlarmRec& rec = core.Alarms[std::size_t(index)];
  const TDateTime now = TruncToMinute(core.Now());
  if (rec.RepeatKind == kRepeatNone) {
    core.UpdateAlarm(index, [](TAlarmRec& finished) { finished.AlarmDone = kFlagOn; });
  } else if (IsRepeating(rec.RepeatKind) && IsUsableDate(rec.AlarmDate) && IsUsableDate(rec.AfterDate)) {
    SkipToComingOccurrence(core, index, now);
  }
  // Runs after the move, because ShownDate takes the new AlarmDate; clearing BeforeDone lets the
  // reminder of that occurrence come up.
  core.UpdateAlarm(index, [](TAlarmRec& shown) {
    if (IsSet(shown.RemindBefore)) shown.BeforeDone = kFlagOff;
    shown.ShownDate = shown.AlarmDate;
    shown.SyncShownDate = kFlagOff;
  });
}

void SkipSelectedAlarms(Core& core, const std::vector<int>& selectedRows) {
  if (selectedRows.empty() || core.Editor.EditMode) return;
  const CoreBatch batch(core);
  // Flags by row make a repeated row count once: rows 2, 2 and 9 in a list of five move alarm 2 on
  // a single time.
  std::vector<bool> selected(core.Alarms.size(), false);
  for (const int row : selectedRows)
    if (row >= 0 && row < int(selected.size())) selected[std::size_t(row)] = true;
  for (int i = 0; i < int(core.Alarms.size()); ++i) {
    if (!selected[std::size_t(i)]) continue;
    core.UpdateAlarm(i, [](TAlarmRec& rec) {
      if (IsSet(rec.RemindBefore)) rec.BeforeDone = kFlagOff;
      if (rec.RepeatKind == kRepeatNone) rec.AlarmDone = kFlagOn;
    });
    if (IsRepeating(core.Alarms[std::size_t(i)].RepeatKind)) AdvanceOccurrence(core, i);
  }
  // Sorting waits until the loop is over, since the flags refer to the list's order before it.
  core.SortAlarms();
}

QString NextAlarmText(const Core& core, const Announcement& announced, QLocale::FormatType format) {
  const TAlarmRec& rec = announced.alarm;
  if (!IsRepeating(rec.RepeatKind) || !IsUsableDate(rec.AlarmDate)) return {};
  const TDateTime now = TruncToMinute(core.Now());
  std::optional<TDateTime> next = FirstAllowedAfter(rec, AddPeriod(rec.RepeatKind, rec.AlarmDate, +1), now);
  if (!next) return {};
  // By the time an after-reminder shows, the tick has already moved the alarm on.
  if (announced.kind == AnnouncementKind::After) next = AddPeriod(rec.RepeatKind, *next, -1);
  return DateText(ToQDate(*next), format);
}

}  // namespace chimeron
