#pragma once

#include <QString>

namespace chimeron {

// What the core asks to be redrawn or stopped after it changes something: the list, the status
// bar, the tray hint, the editor, the sound; the program hands each request to the part showing it.
class MainView {
 public:
  virtual ~MainView() = default;
  // The list shows AlarmList again; no selection survives.
  virtual void RefillAlarmList() = 0;
  // All status-bar panels repaint, and the tray hint takes the next-alarm summary again.
  virtual void RefreshStatusBar() = 0;
  virtual void SetTrayHint(const QString& hint) = 0;
  // The clock panel's stored text; it changes once a minute, which makes the panel repaint.
  virtual void SetClockText(const QString& text) = 0;
  // The editor's drop-down list of earlier texts is read again from the store.
  virtual void LoadContentHistory() = 0;
  // The editor's text box offers its list exactly while History is on.
  virtual void SetContentBoxStyle() = 0;
  // The editor's minute boxes take the reminder windows' colours while WindowBGColors is on.
  virtual void ColourMinuteBoxes() = 0;
  // The Lock/Unlock captions and the icons follow AlarmsNo; a view without them has nothing to do.
  virtual void UpdateLockCaptions() {}
  virtual void UpdateAppIcon() {}
  // Any sound being played or tried stops.
  virtual void StopSound() = 0;
  // The log file changed: an open options dialog shows its new size and times.
  virtual void ShowLogInfo() = 0;
  // Every caption takes its text from Texts again, after a language has been read.
  virtual void ApplyTexts() = 0;
  // Tells the user something that needs no answer, without a box to click away: through the
  // tray's balloon (the desktop's notifications), else a window that waits for nobody.
  virtual void TellInPassing(const QString& caption, const QString& text) = 0;
};

}  // namespace chimeron
