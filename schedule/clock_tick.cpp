#include "schedule/clock_tick.h"

#include <utility>

#include "app/main_view.h"
#include "platform/clock.h"
#include "schedule/announcement_windows.h"
#include "schedule/calendar.h"
#include "schedule/occurrences.h"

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
  if (ClockJumped(now)) TimeChanged();
  if (!core_.Editor.EditMode) {
    if (!core_.Announcement.AnnouncementBusy) CheckBeforeReminders();
    if (!core_.Announcement.AnnouncementBusy && core_.Settings.Filtr) CheckMissedAlarms();
    if (!core_.Announcement.AnnouncementBusy) CheckAlarms();
    if (!core_.Announcement.AnnouncementBusy) CheckAfterReminders();
  }
  // Read again: a window opened by this tick may have stayed open for minutes.
  core_.view.SetClockText(core_.clock.now().toString(QStringLiteral("HH:mm")));
  const TDateTime today = DayPart(FromQDateTime(now));
  if (DayPart(core_.Announcement.LastRefreshDate) < today) {
    core_.Announcement.LastRefreshDate = today;
    core_.view.RefreshStatusBar();
    core_.NextAlarmSummary();
  }
}

void ClockTick::TimeChanged() {
  core_.view.RefreshStatusBar();
  core_.NextAlarmSummary();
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
  if (windowStyle == 1 || windowStyle == 2) windows_.ShowModal(windowStyle);
  core_.NextAlarmSummary();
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
    core_.SortSaveRefill();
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
    if (!(core_.Alarms[std::size_t(i)] == before)) core_.SortSaveRefill();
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
      if (rec == before) continue;
    }
    core_.SortSaveRefill();
    core_.NextAlarmSummary();
  }
}

}  // namespace chimeron
