#pragma once

#include <QObject>
#include <QTimer>
#include <optional>

#include "alarms/alarm_list.h"
#include "state/settings.h"

namespace chimeron {

class AudioOutput;
class Core;

// The earliest moment after `after` at which the clock tick may announce a before-reminder, an
// alarm or an after-reminder; none while everything is locked or nothing is coming.
std::optional<TDateTime> NextAnnouncementMoment(const AlarmList& alarms, const TSettings& settings,
                                                TDateTime after);

// Warms the sound output up a few seconds before the next announcement, so that the first alarm
// of a run sounds as fast as the ones after it.
class SoundWarmUp : public QObject {
  Q_OBJECT

 public:
  SoundWarmUp(Core& core, AudioOutput& audio);

  // Looks for the next announcement again: run after every change of the list or the settings.
  void Plan();
  // Milliseconds until the next look, or -1 when none is planned.
  int PlannedWaitMs() const { return timer_.isActive() ? timer_.interval() : -1; }

 private:
  Core& core_;
  AudioOutput& audio_;
  QTimer timer_;
  std::optional<TDateTime> warmedFor_;
};

}  // namespace chimeron
