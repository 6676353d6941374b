#include "ui/alarm/alarm_windows.h"

#include <QImage>
#include <memory>
#include <utility>

#include "platform/screen_saver.h"
#include "state/core.h"
#include "ui/alarm/alarm_form.h"
#include "ui/alarm/alarm_form2.h"

namespace chimeron {
namespace {

template <class Form>
void DrawOffScreen(Core& core, AnnouncementSound& sound, const Announcement& announcement) {
  Form window(core, sound, announcement);
  QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
  window.render(&image);
}

std::unique_ptr<AnnouncementDialog> MakeWindow(int windowStyle, Core& core, AnnouncementSound& sound,
                                               const Announcement& announcement) {
  if (windowStyle == 1) return std::make_unique<TAlarmForm>(core, sound, announcement);
  if (windowStyle == 2) return std::make_unique<TAlarmForm2>(core, sound, announcement);
  return nullptr;
}

}  // namespace

AlarmWindows::~AlarmWindows() { delete open_.data(); }

bool AlarmWindows::Open(int windowStyle, const Announcement& announcement, std::function<void()> onScreen,
                        std::function<void()> closed) {
  if (open_) return false;
  std::unique_ptr<AnnouncementDialog> window = MakeWindow(windowStyle, core_, sound_, announcement);
  if (!window) return false;
  if (beforeOpening) beforeOpening();
  // Whichever comes first, the sound or the window's closing, runs it.
  onScreen_ = std::move(onScreen);
  window->WhenSounding([this] { RunOnScreen(); });
  open_ = window.get();
  // Once: a second done() before the window is deleted finds nothing more to do.
  QObject::connect(open_, &QDialog::finished, open_, [this, closed = std::move(closed)] {
    RunOnScreen();
    AnnouncementDialog* finished = open_.data();
    open_.clear();
    finished->deleteLater();
    if (!ending_) closed();
    if (openChanged) openChanged(false);
  }, Qt::SingleShotConnection);
  if (openChanged) openChanged(true);
  // The main window is blocked by the program itself rather than by the window's modality, which
  // would block the tray icon too.
  window.release()->show();
  return true;
}

void AlarmWindows::RunOnScreen() {
  const std::function<void()> onScreen = std::exchange(onScreen_, nullptr);
  if (!onScreen) return;
  onScreen();
  // Asked of the desktop over D-Bus, which may keep the window waiting; not on the way out.
  if (!ending_) screenSaver_.InhibitForTheRun();
}

void AlarmWindows::CloseOpen() {
  if (!open_) return;
  // A window answered already (fading out) closes with its answer followed through.
  ending_ = !open_->Answered();
  open_->reject();
  ending_ = false;
}

void AlarmWindows::Rehearse(int windowStyle, const Announcement& announcement) {
  if (windowStyle == 1)
    DrawOffScreen<TAlarmForm>(core_, sound_, announcement);
  else if (windowStyle == 2)
    DrawOffScreen<TAlarmForm2>(core_, sound_, announcement);
}

}  // namespace chimeron
