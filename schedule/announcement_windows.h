#pragma once

#include <functional>

#include "state/announcement.h"

namespace chimeron {

// The alarm windows, as the clock tick opens them.
class AnnouncementWindows {
 public:
  virtual ~AnnouncementWindows() = default;
  // Opens the standard (1) or the compact (2) alarm window for the announcement and returns at
  // once; the window's answers reach the alarm through its id. `onScreen` runs once, as soon as
  // the window is on screen and its sound has begun, or when it closes before that: what may
  // wait that long is not allowed to hold the window up. `closed` runs once the window has closed
  // and its answer has been given. False, and neither runs, when no window opened (another
  // window style, or a window still open).
  virtual bool Open(int windowStyle, const Announcement& announcement, std::function<void()> onScreen,
                    std::function<void()> closed) = 0;
  // Closes the open window as the program ends: its sound stops at once, and `closed` runs only
  // for a window the user has answered already.
  virtual void CloseOpen() = 0;
  // Builds and draws the window Open would show, off screen and never shown, and drops it: what
  // the real one needs (fonts, pictures, code and memory that has rested) is then at hand.
  // Silent: nothing is opened or played, and the core is left as it was.
  virtual void Rehearse(int windowStyle, const Announcement& announcement) = 0;
};

}  // namespace chimeron
