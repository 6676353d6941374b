#pragma once

#include <QPointer>
#include <functional>

#include "schedule/announcement_windows.h"
#include "ui/alarm/announcement_dialog.h"

namespace chimeron {

class AnnouncementSound;
class Core;
class ScreenSaver;

// Opens the standard (1) or the compact (2) alarm window for an announcement, one at a time, and
// returns while it is open: the event loop, the clock and the terminal go on meanwhile. From the
// first window on, the screen saver is kept away for the rest of the run.
class AlarmWindows final : public AnnouncementWindows {
 public:
  AlarmWindows(Core& core, AnnouncementSound& sound, ScreenSaver& screenSaver)
      : core_(core), sound_(sound), screenSaver_(screenSaver) {}
  ~AlarmWindows() override;
  bool Open(int windowStyle, const Announcement& announcement, std::function<void()> onScreen,
            std::function<void()> closed) override;
  void CloseOpen() override;
  void Rehearse(int windowStyle, const Announcement& announcement) override;

  // Runs just before a window opens: what is to show at about that time shows first, so that the
  // alarm window opens over it with the focus (a Wayland program cannot take the focus back).
  std::function<void()> beforeOpening;
  // Runs as a window opens (true) and once it has closed (false): the main window is not to be
  // used meanwhile.
  std::function<void(bool open)> openChanged;

 private:
  // The open window's `onScreen`, once.
  void RunOnScreen();

  Core& core_;
  AnnouncementSound& sound_;
  ScreenSaver& screenSaver_;
  QPointer<AnnouncementDialog> open_;
  std::function<void()> onScreen_;
  // The open window closes unanswered as the program ends: nothing follows from it.
  bool ending_ = false;
};

}  // namespace chimeron
