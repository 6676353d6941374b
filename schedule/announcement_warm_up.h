#pragma once

#include <QObject>
#include <QTimer>
#include <optional>

#include "alarms/alarm_list.h"
#include "state/core.h"
#include "state/settings.h"

namespace chimeron {

class AnnouncementWindows;
class AudioOutput;

// What the clock tick may announce next, and when.
struct ComingAnnouncement {
  TDateTime moment;
  int index;
  AnnouncementKind kind;
};

// The earliest announcement after `after` that the clock tick may make: a before-reminder, an
// alarm or an after-reminder; none while everything is locked or nothing is coming.
std::optional<ComingAnnouncement> NextAnnouncement(const AlarmList& alarms, const TSettings& settings,
                                                   TDateTime after);

// Warms up the sound output and the alarm window a few seconds before the next announcement,
// so that the first alarm of a run, and one after a long quiet spell, comes as fast as the
// ones that follow each other.
class AnnouncementWarmUp : public QObject {
  Q_OBJECT

 public:
  AnnouncementWarmUp(Core& core, AudioOutput& audio, AnnouncementWindows& windows);

  // Looks for the next announcement again: run after every change of the list or the settings.
  void Plan();
  // Milliseconds until the next look, or -1 when none is planned.
  int PlannedWaitMs() const { return timer_.isActive() ? timer_.interval() : -1; }

 private:
  void RehearseWindow(const ComingAnnouncement& coming);

  Core& core_;
  AudioOutput& audio_;
  AnnouncementWindows& windows_;
  QTimer timer_;
  std::optional<TDateTime> warmedFor_;
};

}  // namespace chimeron
