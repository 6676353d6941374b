#include "ui/alarm/announcement_dialog.h"

#include "app/announcement_sound.h"

namespace chimeron {

AnnouncementDialog::AnnouncementDialog(Core& core, AnnouncementSound& sound)
    : core_(core), sound_(sound), kind_(core.Announcement.Kind) {}

TAlarmRec& AnnouncementDialog::Record() { return core_.Alarms[std::size_t(core_.Announcement.CurrentIndex)]; }

void AnnouncementDialog::done(int result) {
  if (!closed_) {
    closed_ = true;
    TimerAlarm.stop();
    TimerWindowStayOnTop.stop();
    sound_.EndAnnouncementSound();
  }
  QDialog::done(result);
}

}  // namespace chimeron
