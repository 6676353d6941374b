#include "ui/alarm/alarm_windows.h"

#include <utility>

#include "platform/screen_saver.h"
#include "state/core.h"
#include "ui/alarm/alarm_form.h"
#include "ui/alarm/alarm_form2.h"

namespace chimeron {

void AlarmWindows::ShowModal(int windowStyle, const std::function<void()>& onScreen) {
  const int index = core_.Announcement.CurrentIndex;
  if (index < 0 || index >= int(core_.Alarms.size())) return;
  bool ran = false;
  const auto shown = [&] {
    if (std::exchange(ran, true)) return;
    onScreen();
    // Asked of the desktop over D-Bus, which may keep the window waiting.
    screenSaver_.InhibitForTheRun();
  };
  if (windowStyle == 1) {
    TAlarmForm window(core_, sound_);
    window.WhenSounding(shown);
    window.exec();
  } else if (windowStyle == 2) {
    TAlarmForm2 window(core_, sound_);
    window.WhenSounding(shown);
    window.exec();
  }
  shown();
}

}  // namespace chimeron
