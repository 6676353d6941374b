#include "ui/alarm/announcement_dialog.h"

#include <QWindow>
#include <utility>

#include "app/announcement_sound.h"

namespace chimeron {
namespace {

constexpr int kSoundWithoutExposureMs = 500;

// Runs its action once, right after the watched window's first exposure has been painted.
class AfterFirstExposure final : public QObject {
 public:
  AfterFirstExposure(QWindow* window, std::function<void()> action)
      : QObject(window), action_(std::move(action)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      // Queued: the window paints this exposure first.
      QTimer::singleShot(0, watched, action_);
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> action_;
};

}  // namespace

AnnouncementDialog::AnnouncementDialog(Core& core, AnnouncementSound& sound)
    : core_(core), sound_(sound), kind_(core.Announcement.Kind) {
  soundWithoutExposure_.setSingleShot(true);
  connect(&soundWithoutExposure_, &QTimer::timeout, this, &AnnouncementDialog::StartSoundOnce);
}

void AnnouncementDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window is on screen before anything rings, so the user sees at once what the sound is for.
  if (soundStarted_ || soundWithoutExposure_.isActive()) return;
  if (QWindow* window = windowHandle()) new AfterFirstExposure(window, [this] { StartSoundOnce(); });
  soundWithoutExposure_.start(kSoundWithoutExposureMs);
}

void AnnouncementDialog::StartSoundOnce() {
  soundWithoutExposure_.stop();
  if (soundStarted_ || closed_) return;
  soundStarted_ = true;
  sound_.StartAnnouncementSound();
  if (whenSounding_) std::exchange(whenSounding_, nullptr)();
}

TAlarmRec& AnnouncementDialog::Record() { return core_.Alarms[std::size_t(core_.Announcement.CurrentIndex)]; }

void AnnouncementDialog::done(int result) {
  if (!closed_) {
    closed_ = true;
    TimerAlarm.stop();
    TimerWindowStayOnTop.stop();
    soundWithoutExposure_.stop();
    // A window closed before its sound began has nothing to stop or give back.
    if (soundStarted_) sound_.EndAnnouncementSound();
  }
  QDialog::done(result);
}

}  // namespace chimeron
