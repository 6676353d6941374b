#pragma once

#include <QDateTime>
#include <functional>

namespace chimeron {

// A one-shot alarm on the wall clock, which also tells when the wall clock itself was set or the
// time zone changed. Both are called on the user-interface thread.
class WallClockTimer {
 public:
  virtual ~WallClockTimer() = default;
  // onDue is called once the wall clock reaches `when`, at once when that is already past, and
  // right after a resume from suspend that slept through it. Arming again replaces the earlier time.
  // A timer that cannot tell of a set clock may call it early as well, for the caller to look.
  virtual void ArmAt(const QDateTime& when) = 0;

  std::function<void()> onDue;
  std::function<void()> onClockChanged;
};

}  // namespace chimeron
