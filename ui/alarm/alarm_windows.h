#pragma once

#include "schedule/announcement_windows.h"

namespace chimeron {

class AnnouncementSound;
class Core;
class ScreenSaver;

// Opens the standard (1) or the compact (2) alarm window for the announcement the core holds.
// From the first window on, the screen saver is kept away for the rest of the run.
class AlarmWindows final : public AnnouncementWindows {
 public:
  AlarmWindows(Core& core, AnnouncementSound& sound, ScreenSaver& screenSaver)
      : core_(core), sound_(sound), screenSaver_(screenSaver) {}
  void ShowModal(int windowStyle, const std::function<void()>& onScreen) override;
  void Rehearse(int windowStyle) override;

  // Runs just before a window opens: what is to show at about that time shows first, so that the
  // alarm window opens over it with the focus (a Wayland program cannot take the focus back).
  std::function<void()> beforeOpening;

 private:
  Core& core_;
  AnnouncementSound& sound_;
  ScreenSaver& screenSaver_;
};

}  // namespace chimeron
