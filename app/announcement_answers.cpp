#include "app/announcement_answers.h"

#include <utility>

#include "log/log_line.h"
#include "schedule/calendar.h"
#include "schedule/occurrences.h"
#include "state/core.h"

namespace chimeron {
namespace {

const TAlarmRec* Announced(const Core& core) {
  const int i = core.Announcement.CurrentIndex;
  if (i < 0 || i >= int(core.Alarms.size())) return nullptr;
  return &core.Alarms[std::size_t(i)];
}

template <class Change>
void UpdateAnnounced(Core& core, Change&& change) {
  core.UpdateAlarm(core.Announcement.CurrentIndex, std::forward<Change>(change));
}

bool IsBeforeReminder(const Core& core) { return core.Announcement.Kind == AnnouncementKind::Before; }

}  // namespace

void DeleteAnnouncedAlarm(Core& core) {
  if (!Announced(core)) return;
  const int i = core.Announcement.CurrentIndex;
  if (core.Settings.LogEvent2) core.WriteLog(i, kMarkRemoved);
  core.RemoveAlarm(i);
}

void SetReminder(Core& core, int minutes) {
  const TDateTime remindAt = TruncToMinute(core.Now()) + minutes * kOneMinute;
  UpdateAnnounced(core, [&](TAlarmRec& rec) {
    rec.AfterMinutes = minutes;
    rec.RemindAfter = kFlagOn;
    rec.AfterDone = kFlagOff;
    rec.AfterDate = remindAt;
  });
}

void DismissWithoutReminder(Core& core) {
  UpdateAnnounced(core, [](TAlarmRec& rec) {
    rec.RemindAfter = kFlagOff;
    rec.SyncShownDate = kFlagOn;
  });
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
  UpdateAnnounced(core, [](TAlarmRec& rec) { rec.SyncShownDate = kFlagOff; });
}

void SnoozeOff(Core& core) {
  UpdateAnnounced(core, [](TAlarmRec& rec) {
    rec.AfterMinutes = 15;
    rec.RemindAfter = kFlagOff;
    rec.SyncShownDate = kFlagOn;
    rec.AfterDone = kFlagOn;
  });
}

void SetSnoozeMinutes(Core& core, int minutes) {
  UpdateAnnounced(core, [minutes](TAlarmRec& rec) { rec.AfterMinutes = minutes; });
}

void AnswerCompactClick(Core& core, bool leftButton, int shownMinutes) {
  const TAlarmRec* rec = Announced(core);
  if (!rec) return;
  if (!leftButton) {
    DismissWithoutReminder(core);
    if (IsBeforeReminder(core)) SkipComingAlarm(core);
  } else if (!IsBeforeReminder(core)) {
    if (IsSet(rec->RemindAfter))
      SetReminder(core, shownMinutes);
    else
      UpdateAnnounced(core, [](TAlarmRec& announced) { announced.SyncShownDate = kFlagOn; });
  }
}

}  // namespace chimeron
