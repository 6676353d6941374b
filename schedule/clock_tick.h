#pragma once

#include <QDateTime>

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
// and announces one item at a time.
class ClockTick {
 public:
  ClockTick(Core& core, AnnouncementWindows& windows);

  void TimerTimer();
  // A tick at a minute in which no scan can have work: everything but the scans.
  void QuietTick();
  // A tick is running (it has a window open); ticks now only keep the clock going.
  bool Running() const { return running_; }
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
  void RunScan(void (ClockTick::*scan)());
  void CheckBeforeReminders();
  void CheckMissedAlarms();
  void CheckAlarms();
  void CheckAfterReminders();
  // The before- and after-reminder scans: each due reminder is marked shown and announced.
  void AnnounceDueReminders(AnnouncementKind kind, char TAlarmRec::*doneFlag,
                            bool (*isDue)(const TAlarmRec&, TDateTime));
  bool AnyScanHasWork() const;
  void Announce(int index, AnnouncementKind kind);
  void ShowAnnouncement(int windowStyle);
  bool ClockJumped(const QDateTime& now);
  void SaveChanges();
  // The tick changed the list: it is sorted, saved and redrawn at the tick's end.
  void NoteChange();

  Core& core_;
  AnnouncementWindows& windows_;
  QDateTime lastTick_;
  QDateTime nextCheck_;
  // The minute the scans compare with: the tick's own, or the one a window closed in.
  TDateTime scanMinute_ = 0;
  bool windowShown_ = false;
  bool lastTickChanged_ = false;
  bool running_ = false;
  // Alarms changed by this tick and not yet sorted, saved and shown in the list.
  bool changed_ = false;
};

}  // namespace chimeron
