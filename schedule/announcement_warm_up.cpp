#include "schedule/announcement_warm_up.h"

#include <algorithm>
#include <cmath>

#include "platform/audio_output.h"
#include "schedule/announcement_windows.h"
#include "schedule/calendar.h"

namespace chimeron {
namespace {

constexpr qint64 kLeadMs = 5000;
// A far announcement is looked for again now and then, which also follows changes of the clock.
constexpr qint64 kLongestWaitMs = 3600 * 1000;
constexpr double kMsPerDay = 86400000.0;

}  // namespace

std::optional<ComingAnnouncement> NextAnnouncement(const AlarmList& alarms, const TSettings& settings,
                                                   TDateTime after) {
  if (settings.AlarmsNo) return std::nullopt;
  const bool reminders = !settings.PreAlarmsNo;
  std::optional<ComingAnnouncement> next;
  int index = 0;
  const auto consider = [&](TDateTime moment, AnnouncementKind kind) {
    if (std::isfinite(moment) && moment > after && !(next && next->moment <= moment))
      next = ComingAnnouncement{moment, index, kind};
  };
  for (; index < int(alarms.size()); ++index) {
    const TAlarmRec& rec = alarms[std::size_t(index)];
    if (!IsSet(rec.Active)) continue;
    if (!IsSet(rec.AlarmDone)) {
      consider(rec.AlarmDate, AnnouncementKind::Alarm);
      if (reminders && IsSet(rec.RemindBefore) && !IsSet(rec.BeforeDone))
        consider(rec.AlarmDate - rec.BeforeMinutes * kOneMinute, AnnouncementKind::Before);
    }
    if (reminders && IsSet(rec.RemindAfter) && !IsSet(rec.AfterDone))
      consider(rec.AfterDate, AnnouncementKind::After);
  }
  return next;
}

AnnouncementWarmUp::AnnouncementWarmUp(Core& core, AudioOutput& audio, AnnouncementWindows& windows)
    : core_(core), audio_(audio), windows_(windows) {
  timer_.setSingleShot(true);
  // A coarse timer may be late by a twentieth of its wait: past the alarm for a long wait.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &AnnouncementWarmUp::Plan);
}

void AnnouncementWarmUp::Plan() {
  timer_.stop();
  const TDateTime now = core_.Now();
  const auto msecsUntil = [now](TDateTime moment) { return qint64(std::llround((moment - now) * kMsPerDay)); };
  // Announcements up to the one last warmed for need no warm-up of their own.
  TDateTime from = warmedFor_ ? std::max(now, *warmedFor_) : now;
  std::optional<ComingAnnouncement> next;
  std::optional<ComingAnnouncement> first;
  while ((next = NextAnnouncement(core_.Alarms, core_.Settings, from)) && msecsUntil(next->moment) <= kLeadMs) {
    if (!first) first = next;
    warmedFor_ = from = next->moment;
  }
  if (first) {
    // The module loads in the background while the window is rehearsed here.
    if (core_.Settings.Sound != 0) audio_.WarmUp();
    RehearseWindow(*first);
  }
  if (next) timer_.start(int(std::min(msecsUntil(next->moment) - kLeadMs, kLongestWaitMs)));
}

void AnnouncementWarmUp::RehearseWindow(const ComingAnnouncement& coming) {
  // An open alarm window has everything at hand already.
  if (core_.Announcement.AnnouncementBusy) return;
  const TAlarmRec& rec = core_.Alarms[std::size_t(coming.index)];
  windows_.Rehearse(core_.Settings.WindowStyle, Announcement{rec.Id, coming.kind, rec});
}

}  // namespace chimeron
