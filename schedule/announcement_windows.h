#pragma once

#include <functional>

namespace chimeron {

// The alarm windows, as the clock tick opens them.
class AnnouncementWindows {
 public:
  virtual ~AnnouncementWindows() = default;
  // Shows the standard (1) or the compact (2) alarm window for the announcement the core holds,
  // modally; returns when it has closed. `onScreen` runs once, as soon as the window is on screen
  // and its sound has begun, or when it closes before that: what may wait that long is not
  // allowed to hold the window up.
  virtual void ShowModal(int windowStyle, const std::function<void()>& onScreen) = 0;
  // Builds and draws the window ShowModal would show, off screen and never shown, and drops it:
  // what the real one needs (fonts, pictures, code and memory that has rested) is then at hand.
  // Silent: nothing is opened or played, and the core is left as it was.
  virtual void Rehearse(int windowStyle) = 0;
};

}  // namespace chimeron
