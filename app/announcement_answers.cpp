/*
 * Applies the user's answer to an announced alarm, both to the announcement's own copy and to the
 * alarm in the core. The alarm is found by its id at the time of the answer, since its index may
 * have changed or the alarm may be gone. The form and compact-click handlers choose among the
 * smaller actions, and reminders of kind Before take a separate path in both.
 */
#include "app/announcement_answers.h"

#include <QLoggingCategory>
#include <utility>

#include "log/log_line.h"
#include "schedule/calendar.h"
#include "schedule/occurrences.h"
#include "state/core.h"

namespace chimeron {
namespace {

Q_LOGGING_CATEGORY(lcAnswers, "chimeron.announcements")

// The index of the announced alarm now, or -1 (told on the program's output) when it is gone.
int IndexNow(const Core& core, const Announcement& announced) {
  const int index = core.IndexOfAlarm(announced.alarmId);
  if (index < 0)
    qCInfo(lcAnswers, "The answer to the alarm window is dropped: its alarm %s was removed meanwhile.",
           qPrintable(announced.alarmId.toString(QUuid::WithoutBraces)));
  return index;
}

template <class Change>
void ChangeAnnounced(Core& core, Announcement& announced, const Change& change) {
  const CoreBatch batch(core);
  // The announcement's copy changes even when the alarm is gone, and later answers read it. The
  // same change may run on two records, so it must not depend on running once.
  change(announced.alarm);
  core.UpdateAlarm(IndexNow(core, announced), change);
}

bool IsBeforeReminder(const Announcement& announced) { return announced.kind == AnnouncementKind::Before; }

}  // namespace

void DeleteAnnouncedAlarm(Core& core, Announcement& announced) {
  const CoreBatch batch(core);
  const int index = IndexNow(core, announced);
  if (index < 0) return;
  // The log entry is written first, while the index still refers to this alarm.
  if (core.Settings.LogEvent2) core.WriteLog(index, kMarkRemoved);
  core.RemoveAlarm(index);
}

void SetReminder(Core& core, Announcement& announced, int minutes) {
  // Computed once, outside the change, so both records get the same time. Minutes become a
  // fraction of a day: 36 minutes add 0.025.
  const TDateTime remindAt = TruncToMinute(core.Now()) + minutes * kOneMinute;
  ChangeAnnounced(core, announced, [&](TAlarmRec& rec) {
    rec.AfterMinutes = minutes;
    rec.RemindAfter = kFlagOn;
    rec.AfterDone = kFlagOff;
    rec.AfterDate = remindAt;
  });
}

void DismissWithoutReminder(Core& core, Announcement& announced) {
  ChangeAnnounced(core, announced, [](TAlarmRec& rec) {
    rec.RemindAfter = kFlagOff;
    rec.SyncShownDate = kFlagOn;
  });
}

void AnswerAlarmForm(Core& core, Announcement& announced, bool deleteTicked, bool remindTicked, int minutes) {
  const CoreBatch batch(core);
  // Before the alarm itself, only the delete tick has an effect, and it skips the coming alarm
  // instead of deleting the record. Otherwise delete wins over remind when both are ticked.
  if (IsBeforeReminder(announced)) {
    if (deleteTicked) SkipComingAlarm(core, IndexNow(core, announced));
    return;
  }
  if (deleteTicked)
    DeleteAnnouncedAlarm(core, announced);
  else if (remindTicked)
    SetReminder(core, announced, minutes);
  else
    DismissWithoutReminder(core, announced);
}

void SnoozeOn(Core& core, Announcement& announced, int minutes) {
  const CoreBatch batch(core);
  SetReminder(core, announced, minutes);
  ChangeAnnounced(core, announced, [](TAlarmRec& rec) { rec.SyncShownDate = kFlagOff; });
}

void SnoozeOff(Core& core, Announcement& announced) {
  ChangeAnnounced(core, announced, [](TAlarmRec& rec) {
    // 15 is also the default of a new record.
    rec.AfterMinutes = 15;
    rec.RemindAfter = kFlagOff;
    rec.SyncShownDate = kFlagOn;
    rec.AfterDone = kFlagOn;
  });
}

void SetSnoozeMinutes(Core& core, Announcement& announced, int minutes) {
  ChangeAnnounced(core, announced, [minutes](TAlarmRec& rec) { rec.AfterMinutes = minutes; });
}

void AnswerCompactClick(Core& core, Announcement& announced, bool leftButton, int shownMinutes) {
  const CoreBatch batch(core);
  if (!leftButton) {
    DismissWithoutReminder(core, announced);
    // The index is looked up directly because DismissWithoutReminder has already reported a
    // missing alarm; IndexNow would report it twice.
    if (IsBeforeReminder(announced)) SkipComingAlarm(core, core.IndexOfAlarm(announced.alarmId));
  } else if (!IsBeforeReminder(announced)) {
    // A left click renews a reminder that is on, counting from now; with none it only sets
    // SyncShownDate.
    if (IsSet(announced.alarm.RemindAfter))
      SetReminder(core, announced, shownMinutes);
    else
      ChangeAnnounced(core, announced, [](TAlarmRec& rec) { rec.SyncShownDate = kFlagOn; });
  }
}

}  // namespace chimeron
