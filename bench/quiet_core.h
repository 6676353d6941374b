#pragma once
// The quiet stand-ins the benchmarks put behind a core: a clock stopped at one moment, messages
// that ask nothing of anybody and a main window that shows nothing.

#include <QDateTime>
#include <QString>

#include "platform/clock.h"
#include "platform/user_messages.h"
#include "state/main_view.h"

namespace chimeron::bench {

class FixedClock final : public Clock {
 public:
  QDateTime now() const override { return QDateTime(QDate(2026, 12, 14), QTime(12, 0, 30)); }
};
class SilentMessages final : public UserMessages {
 public:
  void Error(const QString&) override {}
  void Notice(const QString&, const QString&) override {}
  bool Question(const QString&, const QString&) override { return true; }
  bool Confirm(const QString&, const QString&) override { return true; }
};
class NoView final : public MainView {
 public:
  void RefillAlarmList() override {}
  void RefreshStatusBar() override {}
  void SetTrayHint(const QString&) override {}
  void SetClockText(const QString&) override {}
  void LoadContentHistory() override {}
  void SetContentBoxStyle() override {}
  void ColourMinuteBoxes() override {}
  void StopSound() override {}
  void ShowLogInfo() override {}
  void ApplyTexts() override {}
  void TellInPassing(const QString&, const QString&) override {}
};

}  // namespace chimeron::bench
