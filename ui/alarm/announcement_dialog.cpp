#include "ui/alarm/announcement_dialog.h"

#include <QWindow>
#include <utility>

#include "alarms/alarm_rec.h"
#include "app/announcement_sound.h"
#include "platform/window_attention.h"
#include "ui/accessible_names.h"
#include "ui/alarm/window_kinds.h"

namespace chimeron {
namespace {

constexpr int kSoundWithoutExposureMs = 500;

// At the watched window's first exposure: runs one action before the window paints it and
// another right after.
class AtFirstExposure final : public QObject {
 public:
  AtFirstExposure(QWindow* window, std::function<void()> beforePaint, std::function<void()> afterPaint)
      : QObject(window), beforePaint_(std::move(beforePaint)), afterPaint_(std::move(afterPaint)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      beforePaint_();
      // Queued: the window paints this exposure first.
      QTimer::singleShot(0, watched, afterPaint_);
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> beforePaint_;
  std::function<void()> afterPaint_;
};

}  // namespace

AnnouncementDialog::AnnouncementDialog(Core& core, AnnouncementSound& sound, const Announcement& announced)
    : core_(core), sound_(sound), announced_(announced), kind_(announced.kind) {
  SetAccessibleRole(this, QAccessible::AlertMessage);
  soundWithoutExposure_.setSingleShot(true);
  connect(&soundWithoutExposure_, &QTimer::timeout, this, &AnnouncementDialog::StartSoundOnce);
}

void AnnouncementDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window is on screen before anything rings, so the user sees at once what the sound is for.
  if (soundStarted_ || soundWithoutExposure_.isActive()) return;
  if (QWindow* window = windowHandle()) {
    // Where Qt's stay-on-top hint does nothing (Wayland), the desktop is asked another way.
    KeepAboveOthers(*window);
    // The sound's file opens while the window paints; once painted, the window asks for the
    // user's attention.
    new AtFirstExposure(window, [this] { PrepareSound(); }, [this, window] {
      StartSoundOnce();
      AskForAttention(*window);
    });
  }
  soundWithoutExposure_.start(kSoundWithoutExposureMs);
}

void AnnouncementDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Where the window cannot raise itself (Wayland), one that is to stay on top asks again for the
  // user's attention each time another window takes the focus.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && TimerWindowStayOnTop.isActive() &&
      windowHandle())
    AskForAttention(*windowHandle());
}

void AnnouncementDialog::PrepareSound() {
  if (!soundStarted_ && !closed_) sound_.PrepareAnnouncementSound(kind_);
}

void AnnouncementDialog::StartSoundOnce() {
  soundWithoutExposure_.stop();
  if (soundStarted_ || closed_) return;
  soundStarted_ = true;
  sound_.StartAnnouncementSound(kind_);
  if (whenSounding_) std::exchange(whenSounding_, nullptr)();
}

void AnnouncementDialog::DescribeForScreenReaders(const QString& when) {
  // Named by its kind also when the title bar stays empty (the setting WindowTitle off).
  setAccessibleName(KindTitle(core_, kind_));
  setAccessibleDescription(when + QStringLiteral(". ") + ContentText(Record()));
}

const TAlarmRec& AnnouncementDialog::Record() const { return announced_.alarm; }

void AnnouncementDialog::done(int result) {
  if (!closed_) {
    closed_ = true;
    TimerAlarm.stop();
    TimerWindowStayOnTop.stop();
    soundWithoutExposure_.stop();
    // A window closed before its sound began has nothing to stop or give back but the file
    // opened for it.
    if (soundStarted_) sound_.EndAnnouncementSound();
    else sound_.DropPreparedSound();
  }
  QDialog::done(result);
}

}  // namespace chimeron
