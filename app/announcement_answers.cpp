#include "app/announcement_answers.h"

#include "log/log_line.h"
#include "schedule/calendar.h"
#include "schedule/occurrences.h"
#include "state/core.h"

namespace chimeron {
namespace {

TAlarmRec* Announced(Core& core) {
  const int i = core.Announcement.CurrentIndex;
  if (i < 0 || i >= int(core.Alarms.size())) return nullptr;
  return &core.Alarms[std::size_t(i)];
}

bool IsBeforeReminder(const Core& core) { return core.Announcement.Kind == AnnouncementKind::Before; }

}  // namespace

void DeleteAnnouncedAlarm(Core& core) {
  if (!Announced(core)) return;
  const int i = core.Announcement.CurrentIndex;
  if (core.Settings.LogEvent2) core.WriteLog(i, kMarkRemoved);
  core.Alarms.erase(core.Alarms.begin() + i);
}

void SetReminder(Core& core, int minutes) {
  TAlarmRec* rec = Announced(core);
  if (!rec) return;
  rec->AfterMinutes = minutes;
  rec->RemindAfter = kFlagOn;
  rec->AfterDone = kFlagOff;
  rec->AfterDate = TruncToMinute(core.Now()) + minutes * kOneMinute;
}

void DismissWithoutReminder(Core& core) {
  TAlarmRec* rec = Announced(core);
  if (!rec) return;
  rec->RemindAfter = kFlagOff;
  rec->SyncShownDate = kFlagOn;
}

void AnswerAlarmForm(Core& core, bool deleteTicked, bool remindTicked, int minutes) {
  if (IsBeforeReminder(core)) {
    if (deleteTicked) SkipComingAlarm(core);
    return;
  }
  if (deleteTicked) {
    DeleteAnnouncedAlarm(core);
    core.Announcement.AlarmDeletedInWindow = true;
  } else if (remindTicked) {
    SetReminder(core, minutes);
  } else {
    DismissWithoutReminder(core);
  }
}

void SnoozeOn(Core& core, int minutes) {
  SetReminder(core, minutes);
  if (TAlarmRec* rec = Announced(core)) rec->SyncShownDate = kFlagOff;
}

void SnoozeOff(Core& core) {
  TAlarmRec* rec = Announced(core);
  if (!rec) return;
  rec->AfterMinutes = 15;
  rec->RemindAfter = kFlagOff;
  rec->SyncShownDate = kFlagOn;
  rec->AfterDone = kFlagOn;
}

void AnswerCompactClick(Core& core, bool leftButton, int shownMinutes) {
  TAlarmRec* rec = Announced(core);
  if (!rec) return;
  if (!leftButton) {
    DismissWithoutReminder(core);
    if (IsBeforeReminder(core)) SkipComingAlarm(core);
  } else if (!IsBeforeReminder(core)) {
    if (IsSet(rec->RemindAfter))
      SetReminder(core, shownMinutes);
    else
      rec->SyncShownDate = kFlagOn;
  }
}

}  // namespace chimeron
