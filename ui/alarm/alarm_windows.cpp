#include "ui/alarm/alarm_windows.h"

#include <QImage>
#include <utility>

#include "platform/screen_saver.h"
#include "state/core.h"
#include "ui/alarm/alarm_form.h"
#include "ui/alarm/alarm_form2.h"

namespace chimeron {
namespace {

bool HoldsAnnouncedAlarm(const Core& core) {
  const int index = core.Announcement.CurrentIndex;
  return index >= 0 && index < int(core.Alarms.size());
}

template <class Form>
void DrawOffScreen(Core& core, AnnouncementSound& sound) {
  Form window(core, sound);
  QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
  window.render(&image);
}

}  // namespace

void AlarmWindows::ShowModal(int windowStyle, const std::function<void()>& onScreen) {
  if (!HoldsAnnouncedAlarm(core_)) return;
  if (beforeOpening) beforeOpening();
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

void AlarmWindows::Rehearse(int windowStyle) {
  if (!HoldsAnnouncedAlarm(core_)) return;
  if (windowStyle == 1)
    DrawOffScreen<TAlarmForm>(core_, sound_);
  else if (windowStyle == 2)
    DrawOffScreen<TAlarmForm2>(core_, sound_);
}

}  // namespace chimeron
