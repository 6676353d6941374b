#pragma once

#include <QString>

namespace chimeron {

// The main window as the core sees it: what must be redrawn after the core changes something.
class MainView {
 public:
  virtual ~MainView() = default;
  // The list shows AlarmList again; no selection survives.
  virtual void RefillAlarmList() = 0;
  // All status-bar panels repaint.
  virtual void RefreshStatusBar() = 0;
  virtual void SetTrayHint(const QString& hint) = 0;
  // The clock panel's stored text; it changes once a minute, which makes the panel repaint.
  virtual void SetClockText(const QString& text) = 0;
  // Every caption takes its text from Texts again, after a language has been read.
  virtual void ApplyTexts() = 0;
};

}  // namespace chimeron
