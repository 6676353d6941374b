#pragma once

#include <QDialog>
#include <QTimer>

#include "state/core.h"

namespace chimeron {

class AnnouncementSound;

// What both alarm windows share: the announced record, its kind, the per-second and
// stay-on-top timers, and the closing steps (timers stopped, sound ended) that run once
// however the window closes.
class AnnouncementDialog : public QDialog {
  Q_OBJECT

 protected:
  AnnouncementDialog(Core& core, AnnouncementSound& sound);
  void done(int result) override;
  TAlarmRec& Record();

  Core& core_;
  AnnouncementSound& sound_;
  const AnnouncementKind kind_;
  QTimer TimerAlarm;
  QTimer TimerWindowStayOnTop;

 private:
  bool closed_ = false;
};

}  // namespace chimeron
