#pragma once

#include <QDateTime>
#include <optional>

#include "state/core.h"

namespace chimeron {

class AnnouncementWindows;

// 1 ms past the start of the next second or minute of the local wall clock, so that a wake a
// hair early still sees the new second.
QDateTime NextSecondStart(const QDateTime& now);
QDateTime NextMinuteStart(const QDateTime& now);
// The same past the start of the wall-clock minute `minute`; invalid when daylight saving skips it.
QDateTime MinuteStart(TDateTime minute);

// The check of the alarm list: finds due reminders and alarms, sets aside alarms missed long ago
// and announces one item at a time. An announcement opens its window and the tick returns; while
// the window is open, ticks only keep the clock going, and once it has closed the check goes on
// with what else is due.
class ClockTick {
 public:
  ClockTick(Core& core, AnnouncementWindows& windows);

  void TimerTimer();
  // A tick at a minute in which no scan can have work: everything but the scans.
  void QuietTick();
  // An alarm window is open: nothing is checked until it has closed.
  bool Announcing() const { return core_.Announcement.AnnouncementBusy; }
  // An alarm window closed in a minute the next tick is to look at before its own.
  bool ResumePending() const { return resumeMinute_.has_value(); }
  // The last tick that ran its scans changed the list.
  bool LastTickChanged() const { return lastTickChanged_; }
  // The system clock was set: the status bar and the summary are brought up to date.
  void TimeChanged();
  // The same, told by the system: the next tick does not take the step for another jump.
  void ClockWasSet();
  // When the answer of the next tick can differ from this one's: a second later when this tick
  // changed something (a catch-up moves one period per tick; a record sorted into the part
  // already scanned is seen then), else the start of the next minute.
  QDateTime NextCheckDue() const { return nextCheck_; }
  // The ticks up to `when` would only keep a hidden clock going and are skipped: the tick then
  // comes as planned, not late after a clock set forward.
  void PostponeNextCheck(const QDateTime& when) { nextCheck_ = when; }

 private:
  void Tick(bool scan);
  // The scans, comparing with `minute`.
  void ScanAt(TDateTime minute);
  void RunScan(void (ClockTick::*scan)());
  void CheckBeforeReminders();
  void CheckMissedAlarms();
  void CheckAlarms();
  void CheckAfterReminders();
  // The before- and after-reminder scans: each due reminder is marked shown and announced.
  void AnnounceDueReminders(AnnouncementKind kind, char TAlarmRec::*doneFlag,
                            bool (*isDue)(const TAlarmRec&, TDateTime));
  bool AnyScanHasWork() const;
  // Announces Alarms[index]; true when its window opened, which ends the scans of this tick.
  bool Announce(int index, AnnouncementKind kind);
  // What follows an announcement once answered: an alarm moves on to its next occurrence.
  void MoveOn(const Announcement& announced);
  void WindowClosed(const Announcement& announced);
  // Writes what the tick that opened a window held back.
  void SaveInBatch();
  bool ClockJumped(const QDateTime& now);
  // The tick changed the list: the scan sorts it, and the tick's batch saves and redraws it.
  void NoteChange();

  Core& core_;
  AnnouncementWindows& windows_;
  QDateTime lastTick_;
  QDateTime nextCheck_;
  // The minute the scans compare with.
  TDateTime scanMinute_ = 0;
  // The minute an alarm window closed in, which the next tick looks at before its own.
  std::optional<TDateTime> resumeMinute_;
  bool lastTickChanged_ = false;
  // Alarms changed by this tick and not yet sorted, saved and shown in the list.
  bool changed_ = false;
};

}  // namespace chimeron
