#pragma once

#include "schedule/announcement_windows.h"

namespace chimeron {

class Core;

// Opens the alarm window for the announcement the core holds. Until the standard and compact
// windows exist, both styles show one plain always-on-top window with the occurrence and its
// text, answered with OK.
class AlarmWindows final : public AnnouncementWindows {
 public:
  explicit AlarmWindows(Core& core) : core_(core) {}
  void ShowModal(int windowStyle) override;

 private:
  Core& core_;
};

}  // namespace chimeron
