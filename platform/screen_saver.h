#pragma once

namespace chimeron {

// Keeps the screen saver and the monitor's power-down away.
class ScreenSaver {
 public:
  virtual ~ScreenSaver() = default;
  // From the first call on, for the rest of the run; later calls change nothing.
  virtual void InhibitForTheRun() = 0;
};

}  // namespace chimeron
