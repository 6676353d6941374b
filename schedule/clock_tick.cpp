#include "schedule/clock_tick.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/clock.h"
#include "schedule/announcement_windows.h"
#include "schedule/calendar.h"
#include "schedule/occurrences.h"
#include "state/main_view.h"

namespace chimeron {
namespace {

// A tick later than planned by more than this, or a step backwards, means the clock was set.
constexpr qint64 kLongestTickDelayMs = 2000;
constexpr int kPastTheStartMs = 1;

bool IsDue(TDateTime date, TDateTime now) { return IsBefore(date, now) || SameMoment(date, now); }

bool BeforeReminderDue(const TAlarmRec& rec, TDateTime now) {
  return IsSet(rec.Active) && IsSet(rec.RemindBefore) && !IsSet(rec.AlarmDone) && !IsSet(rec.BeforeDone) &&
         HasUsableDates(rec) && SameMoment(rec.AlarmDate - rec.BeforeMinutes * kOneMinute, now);
}

// A finished one-time alarm still gets its after-reminder.
bool AfterReminderDue(const TAlarmRec& rec, TDateTime now) {
  return IsSet(rec.Active) && IsSet(rec.RemindAfter) && !IsSet(rec.AfterDone) && HasUsableDates(rec) &&
         SameMoment(now, rec.AfterDate);
}

bool AlarmDue(const TAlarmRec& rec, TDateTime now) {
  return IsSet(rec.Active) && !IsSet(rec.AlarmDone) && HasUsableDates(rec) && IsDue(rec.AlarmDate, now);
}

bool MissedLongAgo(const TAlarmRec& rec, TDateTime now, const TSettings& s) {
  return !IsSet(rec.AlarmDone) && HasUsableDates(rec) && IsBefore(rec.AlarmDate + s.FiltrValue / 24.0, now);
}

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

// A record whose shown date waits for its alarm date takes it now.
void SyncShownDate(TAlarmRec& rec) {
  if (!IsSet(rec.SyncShownDate)) return;
  rec.SyncShownDate = kFlagOff;
  rec.ShownDate = rec.AlarmDate;
}

// An alarm about to be announced: its shown date taken, its before-reminder armed again for the
// next occurrence, and a one-time alarm finished.
void TakeDueAlarm(TAlarmRec& rec) {
  SyncShownDate(rec);
  if (IsSet(rec.RemindBefore)) rec.BeforeDone = kFlagOff;
  if (rec.RepeatKind == kRepeatNone) rec.AlarmDone = kFlagOn;
}

}  // namespace

QDateTime NextSecondStart(const QDateTime& now) {
  return now.addMSecs(1000 - now.time().msec() + kPastTheStartMs);
}

QDateTime NextMinuteStart(const QDateTime& now) {
  const QTime t = now.time();
  return now.addMSecs(60000 - (t.second() * 1000 + t.msec()) + kPastTheStartMs);
}

QDateTime MinuteStart(TDateTime minute) {
  const QDateTime start = ToQDateTime(TruncToMinute(minute));
  return start.isValid() ? start.addMSecs(kPastTheStartMs) : start;
}

ClockTick::ClockTick(Core& core, AnnouncementWindows& windows) : core_(core), windows_(windows) {}

void ClockTick::TimerTimer() { Tick(true); }

void ClockTick::QuietTick() { Tick(false); }

void ClockTick::Tick(bool scan) {
  const QDateTime now = core_.clock.now();
  if (ClockJumped(now)) TimeChanged();
  core_.view.SetClockText(now.toString(QStringLiteral("HH:mm")));
  if (Announcing()) {
    nextCheck_ = NextMinuteStart(now);
    return;
  }
  core_.BeginWriteBatch();
  const TDateTime nowDays = FromQDateTime(now);
  const TDateTime minute = TruncToMinute(nowDays);
  // A window that closed in an earlier minute leaves the rest of that minute to be looked at
  // first: a reminder due in it would otherwise pass unseen.
  const std::optional<TDateTime> resume = std::exchange(resumeMinute_, std::nullopt);
  if (scan && !core_.Editor.EditMode) {
    if (resume && IsBefore(*resume, minute)) ScanAt(*resume);
    if (!Announcing()) ScanAt(minute);
  }
  // The scans sorted what they changed; the list is saved and redrawn once, at the batch's end.
  const bool changedSomething = std::exchange(changed_, false);
  // A window just opened saves once it is on screen: the save does not hold up its first paint.
  if (Announcing()) core_.HoldAlarmsSave();
  // A save that failed in an earlier tick (a full disk) is tried again; the log lines that wait
  // with it follow at the end of the batch.
  if (!changedSomething && core_.HasUnsaved()) core_.RetryUnsaved();
  core_.EndWriteBatch();
  // What a failed write left unsaved keeps the ticks coming, each trying again.
  lastTickChanged_ = changedSomething || core_.HasUnsaved();
  nextCheck_ = changedSomething ? NextSecondStart(now) : NextMinuteStart(now);
  const TDateTime today = DayPart(nowDays);
  if (DayPart(core_.Announcement.LastRefreshDate) < today) {
    core_.Announcement.LastRefreshDate = today;
    core_.view.RefreshStatusBar();
  }
}

void ClockTick::ScanAt(TDateTime minute) {
  scanMinute_ = minute;
  if (!AnyScanHasWork()) return;
  RunScan(&ClockTick::CheckBeforeReminders);
  if (core_.Settings.Filtr) RunScan(&ClockTick::CheckMissedAlarms);
  RunScan(&ClockTick::CheckAlarms);
  RunScan(&ClockTick::CheckAfterReminders);
}

void ClockTick::RunScan(void (ClockTick::*scan)()) {
  if (Announcing()) return;
  (this->*scan)();
  // Each scan meets the list in date order, so due items are announced in the order of their dates.
  if (changed_) core_.SortAlarms();
}

void ClockTick::NoteChange() { changed_ = true; }

void ClockTick::TimeChanged() { core_.view.RefreshStatusBar(); }

void ClockTick::ClockWasSet() {
  lastTick_ = QDateTime();
  TimeChanged();
}

bool ClockTick::ClockJumped(const QDateTime& now) {
  const QDateTime last = std::exchange(lastTick_, now);
  if (!last.isValid()) return false;
  // A tick before its planned time is one asked for by a change of the list; only one far
  // later than planned, or one going back, means the clock was set.
  const QDateTime planned = nextCheck_.isValid() ? nextCheck_ : NextSecondStart(last);
  return last.msecsTo(now) < 0 || planned.msecsTo(now) > kLongestTickDelayMs;
}

bool ClockTick::Announce(int index, AnnouncementKind kind) {
  NoteChange();
  const TAlarmRec& rec = core_.Alarms[std::size_t(index)];
  const Announcement announced{rec.Id, kind, rec};
  const int windowStyle = core_.Settings.WindowStyle;
  core_.Announcement.AnnouncementBusy = true;
  const bool opened =
      windows_.Open(windowStyle, announced, [this] { SaveInBatch(); }, [this, announced] { WindowClosed(announced); });
  if (opened) return true;
  core_.Announcement.AnnouncementBusy = false;
  MoveOn(announced);
  return false;
}

void ClockTick::MoveOn(const Announcement& announced) {
  if (announced.kind != AnnouncementKind::Alarm) return;
  const int index = core_.IndexOfAlarm(announced.alarmId);
  if (index < 0) return;
  // An alarm given another date meanwhile keeps it: the occurrence announced is no longer its own.
  const TAlarmRec& rec = core_.Alarms[std::size_t(index)];
  if (IsRepeating(rec.RepeatKind) && SameMoment(rec.AlarmDate, announced.alarm.AlarmDate))
    AdvanceOccurrence(core_, index);
}

void ClockTick::WindowClosed(const Announcement& announced) {
  core_.Announcement.AnnouncementBusy = false;
  resumeMinute_ = TruncToMinute(core_.Now());
  const CoreBatch batch(core_);
  MoveOn(announced);
  // The answer may have moved the alarm too (a skipped occurrence).
  core_.SortAlarms();
}

void ClockTick::SaveInBatch() {
  const CoreBatch batch(core_);
  core_.RetryUnsaved();
}

bool ClockTick::AnyScanHasWork() const {
  // One pass finds whether any scan would act; on an idle minute, the only pass over the list.
  const TSettings& s = core_.Settings;
  const TDateTime now = scanMinute_;
  const bool reminders = !s.AlarmsNo && !s.PreAlarmsNo;
  return std::any_of(core_.Alarms.begin(), core_.Alarms.end(), [&](const TAlarmRec& rec) {
    return (reminders && (BeforeReminderDue(rec, now) || AfterReminderDue(rec, now))) ||
           (s.Filtr && MissedLongAgo(rec, now, s)) || (!s.AlarmsNo && AlarmDue(rec, now));
  });
}

void ClockTick::CheckBeforeReminders() {
  AnnounceDueReminders(AnnouncementKind::Before, &TAlarmRec::BeforeDone, BeforeReminderDue);
}

void ClockTick::CheckAfterReminders() {
  AnnounceDueReminders(AnnouncementKind::After, &TAlarmRec::AfterDone, AfterReminderDue);
}

void ClockTick::AnnounceDueReminders(AnnouncementKind kind, char TAlarmRec::*doneFlag,
                                     bool (*isDue)(const TAlarmRec&, TDateTime)) {
  if (core_.Settings.AlarmsNo || core_.Settings.PreAlarmsNo) return;
  const TDateTime now = scanMinute_;
  for (int i = 0; i < int(core_.Alarms.size()); ++i) {
    if (!isDue(core_.Alarms[std::size_t(i)], now)) continue;
    core_.UpdateAlarm(i, [doneFlag](TAlarmRec& rec) {
      rec.*doneFlag = kFlagOn;
      SyncShownDate(rec);
    });
    if (Announce(i, kind)) return;
  }
}

void ClockTick::CheckMissedAlarms() {
  const TDateTime now = scanMinute_;
  const TSettings& s = core_.Settings;
  for (int i = 0; i < int(core_.Alarms.size()); ++i) {
    const TAlarmRec& missed = core_.Alarms[std::size_t(i)];
    if (!MissedLongAgo(missed, now, s)) continue;
    // An alarm that stays as it was (its kind is not filtered) is left alone: it would otherwise
    // be saved and the list redrawn every second, which also throws away the user's selection.
    const bool finish = missed.RepeatKind == kRepeatNone && s.Filtr0;
    const bool advance = missed.RepeatKind != kRepeatNone && MissedFilterAllows(s, missed.RepeatKind);
    if (!finish && !advance && !IsSet(missed.SyncShownDate)) continue;
    const TAlarmRec before = missed;
    core_.UpdateAlarm(i, [finish](TAlarmRec& rec) {
      SyncShownDate(rec);
      if (finish) rec.AlarmDone = kFlagOn;
    });
    if (advance) AdvanceOccurrence(core_, i);
    if (!(core_.Alarms[std::size_t(i)] == before)) NoteChange();
  }
}

void ClockTick::CheckAlarms() {
  if (core_.Settings.AlarmsNo) return;
  const TDateTime now = scanMinute_;
  for (int i = 0; i < int(core_.Alarms.size()); ++i) {
    const TAlarmRec& due = core_.Alarms[std::size_t(i)];
    if (!AlarmDue(due, now)) continue;
    if (due.RepeatKind != kRepeatNone && !IsRepeating(due.RepeatKind)) {
      // A repeat kind this program does not know (a foreign file) shows nothing and stays due;
      // it is saved only when something about it changed, not every second.
      if (!IsSet(due.SyncShownDate) && !IsSet(due.RemindBefore)) continue;
      const TAlarmRec before = due;
      core_.UpdateAlarm(i, TakeDueAlarm);
      if (!(core_.Alarms[std::size_t(i)] == before)) NoteChange();
      continue;
    }
    core_.UpdateAlarm(i, TakeDueAlarm);
    if (Announce(i, AnnouncementKind::Alarm)) return;
  }
}

}  // namespace chimeron
