#pragma once

#include <QDateTime>

namespace chimeron {

// The current local time. Everything that compares with "now" reads it here, so tests can
// set the time instead of waiting for it.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
 public:
  QDateTime now() const override { return QDateTime::currentDateTime(); }
};

}  // namespace chimeron
