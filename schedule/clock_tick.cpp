#include "schedule/clock_tick.h"

#include <QScopedValueRollback>
#include <utility>

#include "platform/clock.h"
#include "schedule/announcement_windows.h"
#include "schedule/calendar.h"
#include "schedule/next_alarm_summary.h"
#include "schedule/occurrences.h"
#include "state/main_view.h"

namespace chimeron {
namespace {

// Ticks come once a second; a larger step, or one backwards, means the clock was set.
constexpr qint64 kLongestTickStepMs = 3000;

bool IsDue(TDateTime date, TDateTime now) { return IsBefore(date, now) || SameMoment(date, now); }

bool MissedFilterAllows(const TSettings& s, char repeatKind) {
  switch (repeatKind) {
    case kRepeatDaily:
      return s.FiltrD;
    case kRepeatWeekly:
      return s.FiltrW;
    case kRepeatMonthly:
      return s.FiltrM;
    case kRepeatYearly:
      return s.FiltrY;
    default:
      return false;
  }
}

}  // namespace

ClockTick::ClockTick(Core& core, AnnouncementWindows& windows) : core_(core), windows_(windows) {}

void ClockTick::TimerTimer() {
  const QDateTime now = core_.clock.now();
  // A window or box opened by a tick runs an event loop of its own, in which the timer goes on
  // firing. Those ticks only keep the clock panel going: the scans wait until the open tick has
  // finished, so nothing is announced, moved or reported twice.
  if (running_) {
    core_.view.SetClockText(now.toString(QStringLiteral("HH:mm")));
    return;
  }
  const QScopedValueRollback running(running_, true);
  core_.BeginWriteBatch();
  if (ClockJumped(now)) TimeChanged();
  if (!core_.Editor.EditMode) {
    RunScan(&ClockTick::CheckBeforeReminders);
    if (core_.Settings.Filtr) RunScan(&ClockTick::CheckMissedAlarms);
    RunScan(&ClockTick::CheckAlarms);
    RunScan(&ClockTick::CheckAfterReminders);
  }
  SaveChanges();
  core_.EndWriteBatch();
  // Read again: a window opened by this tick may have stayed open for minutes.
  core_.view.SetClockText(core_.clock.now().toString(QStringLiteral("HH:mm")));
  const TDateTime today = DayPart(FromQDateTime(now));
  if (DayPart(core_.Announcement.LastRefreshDate) < today) {
    core_.Announcement.LastRefreshDate = today;
    core_.view.RefreshStatusBar();
    NextAlarmSummary(core_);
  }
}

void ClockTick::RunScan(void (ClockTick::*scan)()) {
  if (core_.Announcement.AnnouncementBusy) return;
  (this->*scan)();
  // Each scan meets the list in date order, so due items are announced in the order of their dates.
  if (changed_) SortAlarmList(core_.Alarms);
}

void ClockTick::SaveChanges() {
  // Once per tick, however many alarms changed: a catch-up of thousands of alarms is one save.
  if (!std::exchange(changed_, false)) return;
  core_.SortSaveRefill();
  NextAlarmSummary(core_);
}

void ClockTick::TimeChanged() {
  core_.view.RefreshStatusBar();
  NextAlarmSummary(core_);
}

bool ClockTick::ClockJumped(const QDateTime& now) {
  const QDateTime last = std::exchange(lastTick_, now);
  if (!last.isValid()) return false;
  const qint64 step = last.msecsTo(now);
  return step < 0 || step > kLongestTickStepMs;
}

void ClockTick::SyncShownDate(TAlarmRec& rec) {
  if (!IsSet(rec.SyncShownDate)) return;
  rec.SyncShownDate = kFlagOff;
  rec.ShownDate = rec.AlarmDate;
}

void ClockTick::Announce(int index, AnnouncementKind kind) {
  SyncShownDate(core_.Alarms[std::size_t(index)]);
  core_.Announcement.AnnouncementBusy = true;
  core_.Announcement.Kind = kind;
  core_.Announcement.CurrentIndex = index;
  ShowAnnouncement(core_.Settings.WindowStyle);
}

void ClockTick::ShowAnnouncement(int windowStyle) {
  changed_ = true;
  if (windowStyle == 1 || windowStyle == 2) {
    // What this tick changed so far is on disk before the window waits for the user.
    core_.SaveSortedCopy();
    windows_.ShowModal(windowStyle);
  }
  NextAlarmSummary(core_);
  core_.Announcement.Kind = AnnouncementKind::None;
  core_.Announcement.AnnouncementBusy = false;
}

void ClockTick::CheckBeforeReminders() {
  AnnounceDueReminders(AnnouncementKind::Before, &TAlarmRec::BeforeDone, [](const TAlarmRec& rec, TDateTime now) {
    return IsSet(rec.Active) && IsSet(rec.RemindBefore) && !IsSet(rec.AlarmDone) && !IsSet(rec.BeforeDone) &&
           HasUsableDates(rec) && SameMoment(rec.AlarmDate - rec.BeforeMinutes * kOneMinute, now);
  });
}

void ClockTick::CheckAfterReminders() {
  // A finished one-time alarm still gets its after-reminder.
  AnnounceDueReminders(AnnouncementKind::After, &TAlarmRec::AfterDone, [](const TAlarmRec& rec, TDateTime now) {
    return IsSet(rec.Active) && IsSet(rec.RemindAfter) && !IsSet(rec.AfterDone) && HasUsableDates(rec) &&
           SameMoment(now, rec.AfterDate);
  });
}

void ClockTick::AnnounceDueReminders(AnnouncementKind kind, char TAlarmRec::*doneFlag,
                                     const std::function<bool(const TAlarmRec&, TDateTime)>& isDue) {
  if (core_.Settings.AlarmsNo || core_.Settings.PreAlarmsNo) return;
  const TDateTime now = TruncToMinute(core_.Now());
  for (int i = 0; i < int(core_.Alarms.size()); ++i) {
    TAlarmRec& rec = core_.Alarms[std::size_t(i)];
    if (!isDue(rec, now)) continue;
    rec.*doneFlag = kFlagOn;
    Announce(i, kind);
  }
}

void ClockTick::CheckMissedAlarms() {
  const TDateTime now = TruncToMinute(core_.Now());
  const TSettings& s = core_.Settings;
  for (int i = 0; i < int(core_.Alarms.size()); ++i) {
    TAlarmRec& rec = core_.Alarms[std::size_t(i)];
    const bool missed =
        !IsSet(rec.AlarmDone) && HasUsableDates(rec) && IsBefore(rec.AlarmDate + s.FiltrValue / 24.0, now);
    if (!missed) continue;
    const TAlarmRec before = rec;
    SyncShownDate(rec);
    if (rec.RepeatKind == kRepeatNone) {
      if (s.Filtr0) rec.AlarmDone = kFlagOn;
    } else if (MissedFilterAllows(s, rec.RepeatKind)) {
      AdvanceOccurrence(core_, i);
    }
    // An alarm that stays as it was (its kind is not filtered) would otherwise be saved and the
    // list redrawn every second, which also throws away the user's selection in the list.
    if (!(core_.Alarms[std::size_t(i)] == before)) changed_ = true;
  }
}

void ClockTick::CheckAlarms() {
  if (core_.Settings.AlarmsNo) return;
  const TDateTime now = TruncToMinute(core_.Now());
  for (int i = 0; i < int(core_.Alarms.size()); ++i) {
    TAlarmRec& rec = core_.Alarms[std::size_t(i)];
    if (!(IsSet(rec.Active) && !IsSet(rec.AlarmDone) && HasUsableDates(rec) && IsDue(rec.AlarmDate, now)))
      continue;
    const TAlarmRec before = rec;
    SyncShownDate(rec);
    core_.Announcement.AnnouncementBusy = true;
    core_.Announcement.Kind = AnnouncementKind::Alarm;
    core_.Announcement.AlarmDeletedInWindow = false;
    core_.Announcement.CurrentIndex = i;
    if (IsSet(rec.RemindBefore)) rec.BeforeDone = kFlagOff;
    if (rec.RepeatKind == kRepeatNone) {
      rec.AlarmDone = kFlagOn;
      ShowAnnouncement(core_.Settings.WindowStyle);
    } else if (IsRepeating(rec.RepeatKind)) {
      ShowAnnouncement(core_.Settings.WindowStyle);
      if (!core_.Announcement.AlarmDeletedInWindow) AdvanceOccurrence(core_, i);
    } else {
      // A repeat kind this program does not know (a foreign file) shows nothing and stays due;
      // it is saved only when something about it changed, not every second.
      core_.Announcement.Kind = AnnouncementKind::None;
      core_.Announcement.AnnouncementBusy = false;
      if (!(rec == before)) changed_ = true;
    }
  }
}

}  // namespace chimeron
