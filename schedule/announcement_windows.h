#pragma once

namespace chimeron {

// The alarm windows, as the clock tick opens them.
class AnnouncementWindows {
 public:
  virtual ~AnnouncementWindows() = default;
  // Shows the standard (1) or the compact (2) alarm window for the announcement the core holds,
  // modally; returns when it has closed.
  virtual void ShowModal(int windowStyle) = 0;
};

}  // namespace chimeron
