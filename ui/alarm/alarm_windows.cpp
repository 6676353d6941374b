#include "ui/alarm/alarm_windows.h"

#include "platform/screen_saver.h"
#include "state/core.h"
#include "ui/alarm/alarm_form.h"
#include "ui/alarm/alarm_form2.h"

namespace chimeron {

void AlarmWindows::ShowModal(int windowStyle) {
  const int index = core_.Announcement.CurrentIndex;
  if (index < 0 || index >= int(core_.Alarms.size())) return;
  screenSaver_.InhibitForTheRun();
  if (windowStyle == 1) {
    TAlarmForm window(core_, sound_);
    window.exec();
  } else if (windowStyle == 2) {
    TAlarmForm2 window(core_, sound_);
    window.exec();
  }
}

}  // namespace chimeron
