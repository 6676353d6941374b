#include "schedule/second_timer.h"

#include "platform/clock.h"

namespace chimeron {
namespace {
// Aim a little past the second, so that a timer firing a hair early still sees the new second.
constexpr int kPastTheSecondMs = 1;
}  // namespace

SecondTimer::SecondTimer(const Clock& clock) : clock_(clock) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &SecondTimer::Fire);
}

void SecondTimer::Start() { ArmForNextSecond(); }

void SecondTimer::Fire() {
  // Armed before the tick runs: a tick may open a modal window, and the timer must keep going.
  ArmForNextSecond();
  emit tick();
}

void SecondTimer::ArmForNextSecond() {
  const int msIntoSecond = clock_.now().time().msec();
  timer_.start(1000 - msIntoSecond + kPastTheSecondMs);
}

}  // namespace chimeron
