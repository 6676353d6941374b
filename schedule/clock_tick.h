#pragma once

#include <QDateTime>
#include <functional>

#include "state/core.h"

namespace chimeron {

class AnnouncementWindows;

// The once-a-second check of the alarm list: finds due reminders and alarms, sets aside alarms
// missed long ago and announces one item at a time.
class ClockTick {
 public:
  ClockTick(Core& core, AnnouncementWindows& windows);

  void TimerTimer();
  // The system clock was set: the status bar and the summary are brought up to date.
  void TimeChanged();

 private:
  void RunScan(void (ClockTick::*scan)());
  void CheckBeforeReminders();
  void CheckMissedAlarms();
  void CheckAlarms();
  void CheckAfterReminders();
  // The before- and after-reminder scans: each due reminder is marked shown and announced.
  void AnnounceDueReminders(AnnouncementKind kind, char TAlarmRec::*doneFlag,
                            const std::function<bool(const TAlarmRec&, TDateTime)>& isDue);
  void Announce(int index, AnnouncementKind kind);
  void ShowAnnouncement(int windowStyle);
  void SyncShownDate(TAlarmRec& rec);
  bool ClockJumped(const QDateTime& now);
  void SaveChanges();

  Core& core_;
  AnnouncementWindows& windows_;
  QDateTime lastTick_;
  bool running_ = false;
  // Alarms changed by this tick and not yet sorted, saved and shown in the list.
  bool changed_ = false;
};

}  // namespace chimeron
