#include "schedule/sound_warm_up.h"

#include <algorithm>
#include <cmath>

#include "state/core.h"
#include "platform/audio_output.h"
#include "schedule/calendar.h"

namespace chimeron {
namespace {

constexpr qint64 kLeadMs = 5000;
// A far announcement is looked for again now and then, which also follows changes of the clock.
constexpr qint64 kLongestWaitMs = 3600 * 1000;
constexpr double kMsPerDay = 86400000.0;

}  // namespace

std::optional<TDateTime> NextAnnouncementMoment(const AlarmList& alarms, const TSettings& settings,
                                                TDateTime after) {
  if (settings.AlarmsNo) return std::nullopt;
  const bool reminders = !settings.PreAlarmsNo;
  std::optional<TDateTime> next;
  const auto consider = [&](TDateTime moment) {
    if (std::isfinite(moment) && moment > after && !(next && *next <= moment)) next = moment;
  };
  for (const TAlarmRec& rec : alarms) {
    if (!IsSet(rec.Active)) continue;
    if (!IsSet(rec.AlarmDone)) {
      consider(rec.AlarmDate);
      if (reminders && IsSet(rec.RemindBefore) && !IsSet(rec.BeforeDone))
        consider(rec.AlarmDate - rec.BeforeMinutes * kOneMinute);
    }
    if (reminders && IsSet(rec.RemindAfter) && !IsSet(rec.AfterDone)) consider(rec.AfterDate);
  }
  return next;
}

SoundWarmUp::SoundWarmUp(Core& core, AudioOutput& audio) : core_(core), audio_(audio) {
  timer_.setSingleShot(true);
  // A coarse timer may be late by a twentieth of its wait: past the alarm for a long wait.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &SoundWarmUp::Plan);
}

void SoundWarmUp::Plan() {
  timer_.stop();
  if (core_.Settings.Sound == 0) return;
  const TDateTime now = core_.Now();
  const auto msecsUntil = [now](TDateTime moment) { return qint64(std::llround((moment - now) * kMsPerDay)); };
  // Announcements up to the one last warmed for need no warm-up of their own.
  TDateTime from = warmedFor_ ? std::max(now, *warmedFor_) : now;
  std::optional<TDateTime> next;
  bool warm = false;
  while ((next = NextAnnouncementMoment(core_.Alarms, core_.Settings, from)) && msecsUntil(*next) <= kLeadMs) {
    warm = true;
    warmedFor_ = from = *next;
  }
  if (warm) audio_.WarmUp();
  if (next) timer_.start(int(std::min(msecsUntil(*next) - kLeadMs, kLongestWaitMs)));
}

}  // namespace chimeron
