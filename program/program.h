#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "app/announcement_sound.h"
#include "app/calendar_imports.h"
#include "app/help_links.h"
#include "platform/hot_key.h"
#include "platform/resume_watch.h"
#include "platform/services.h"
#include "platform/timerfd_wall_clock.h"
#include "program/main_window_toggle.h"
#include "schedule/announcement_warm_up.h"
#include "schedule/clock_tick.h"
#include "schedule/tick_scheduler.h"
#include "state/core.h"
#include "state/main_view.h"
#include "ui/alarm/alarm_windows.h"
#include "ui/main/main_form.h"
#include "ui/main/main_tray.h"
#include "ui/options/file_dialogs.h"
#include "ui/options/options_form.h"

namespace chimeron {

// The running program: the state, the clock and the services around it, the tray icon and the
// windows, made and wired together once. The core sees it as its view and it hands each change on
// to whoever shows it: the main window, the tray, the sound, an open options dialog.
class Program : public QObject, public MainView {
  Q_OBJECT

 public:
  Program(const Services& services, const QString& programDir);
  ~Program() override;

  Core& core() { return core_; }
  CalendarImports& calendarImports() { return imports_; }
  TMainForm& window() { return window_; }
  MainTray& tray() { return tray_; }

  // The creation step: settings, language, tray icon, hot key, placement, alarms file, clock.
  // The window's own widgets wait for its first showing.
  void Start();

  void RefillAlarmList() override;
  void RefreshStatusBar() override;
  void SetTrayHint(const QString& hint) override;
  void SetClockText(const QString& text) override;
  void LoadContentHistory() override;
  void SetContentBoxStyle() override;
  void ColourMinuteBoxes() override;
  void UpdateLockCaptions() override;
  void UpdateAppIcon() override;
  void StopSound() override;
  void ShowLogInfo() override;
  void ApplyTexts() override;
  void TellInPassing(const QString& caption, const QString& text) override;

  void ToggleMainWindow() { toggle_.Toggle(); }
  // A later start (the desktop launcher) asked for the window: show it, or bring it to the front.
  void ShowFromSecondStart() { toggle_.ShowOrRaise(); }
  // "Finish": ends the program after the user confirms.
  void Finish();
  // A later start asked this copy to quit: it ends without saving the window placement.
  void QuitFromSecondStart();
  // The session is ending (log-off, shutdown, a termination signal): close for real.
  void EndSession();
  void SetShutdownPending();

  void ToggleLock();
  // Options may run unless a dialog of its own or an announcement is open; the menus say so.
  void UpdateOptionsCommand();
  void OptionsCommand();
  // Creates the options dialog, shows it modally and destroys it when it closes.
  void ShowOptions();
  // The open options dialog, or null.
  TOptionsForm* optionsForm() const { return optionsForm_; }
  // The file dialogs of the options dialog and the calendar commands (tests answer in place of the user).
  void UseFileDialogs(FileDialogs& dialogs);
  void HotKeyPressed();
  // The desktop bound no key: said once a run, while the Shortcut setting wants the key.
  void HotKeyUnbound();

 signals:
  // The program is to end: the alarm window has closed and everything is written; main leaves
  // the event loop, and with it any dialog's.
  void quitRequested();
  // The lock changed AlarmsNo and PreAlarmsNo; an open options dialog shows the new values.
  void lockToggled();

 private:
  // Every way of ending comes here: the alarm window closes and what waits is written.
  void EndRun();
  void ConnectTray();
  void ConnectWindow();
  void RegisterHotKey();
  bool OptionsAllowed() const;
  void ShowAbout();
  // The two halves of UpdateAppIcon: the tray's picture, and the one every window shows.
  void UpdateTrayIcon();
  void UpdateWindowIcon();
  void LoadAlarmsFile();
  void WaitForTray();
  void EndTrayWait();
  void ShowBalloonWhenPlaced();

  Core core_;
  CalendarImports imports_{core_};
  Shell& shell_;
  AudioOutput& audio_;
  HelpLinks helpLinks_;
  AnnouncementSound sound_;
  AlarmWindows alarmWindows_;
  ClockTick tick_;
  TimerfdWallClock wallClock_;
  TickScheduler scheduler_;
  ResumeWatch resumeWatch_;
  AnnouncementWarmUp warmUp_;
  MainTray tray_;
  std::unique_ptr<GlobalHotKey> hotKey_;
  QtFileDialogs qtFileDialogs_;
  FileDialogs* fileDialogs_ = &qtFileDialogs_;
  QPointer<TOptionsForm> optionsForm_;
  TMainForm window_;
  MainWindowToggle toggle_{window_, tray_};
  QString windowIconPath_;  // the picture the windows' icon was last drawn from
  QTimer trayWait_;
  int trayTries_ = 0;
  bool balloonPending_ = false;
  int balloonTries_ = 0;
  bool hotKeyUnboundTold_ = false;
};

}  // namespace chimeron
