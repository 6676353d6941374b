#pragma once

#include <QObject>
#include <functional>

namespace chimeron {

// Tells when the computer has woken from suspend, as logind announces it on the system bus
// (PrepareForSleep with false). The wall-clock timer notices a resume by itself; this makes
// the check come at once on desktops whose kernel timers are late to say so. Without a system
// bus or logind nothing is ever told.
class ResumeWatch final : public QObject {
  Q_OBJECT

 public:
  ResumeWatch();

  std::function<void()> onResumed;

 private slots:
  void PrepareForSleep(bool sleeping);

 private:
  void Listen();
};

}  // namespace chimeron
