#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>

#include "state/core.h"

namespace chimeron {

class AnnouncementSound;

// What both alarm windows share: the announcement (the alarm as announced, which the window
// shows to the end, and its kind), the per-second and
// stay-on-top timers, the sound started once the window is on screen, and the closing steps
// (timers stopped, sound ended) that run once however the window closes.
class AnnouncementDialog : public QDialog {
  Q_OBJECT

 public:
  // Runs `action` right after the sound has begun; not at all when the window closes first.
  void WhenSounding(std::function<void()> action) { whenSounding_ = std::move(action); }
  // The user has answered, and the window is on its way out.
  virtual bool Answered() const { return false; }

 protected:
  AnnouncementDialog(Core& core, AnnouncementSound& sound, const Announcement& announced);
  void done(int result) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  const TAlarmRec& Record() const;
  // What a screen reader says as the window opens: its kind by name, then the occurrence
  // (`when`, as the window writes it) and the alarm's text.
  void DescribeForScreenReaders(const QString& when);

  Core& core_;
  AnnouncementSound& sound_;
  // Changed by the window's answers alike with the alarm in the list.
  Announcement announced_;
  const AnnouncementKind kind_;
  QTimer TimerAlarm;
  QTimer TimerWindowStayOnTop;

 private:
  void PrepareSound();
  void StartSoundOnce();

  bool closed_ = false;
  bool soundStarted_ = false;
  std::function<void()> whenSounding_;
  // Starts the sound of a window that is shown but never exposed (another workspace, no compositor).
  QTimer soundWithoutExposure_;
};

}  // namespace chimeron
