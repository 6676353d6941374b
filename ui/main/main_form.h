#pragma once

#include <QAction>
#include <QFrame>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>

#include "app/announcement_sound.h"
#include "app/help_links.h"
#include "app/window_placement.h"
#include "platform/hot_key.h"
#include "platform/resume_watch.h"
#include "platform/services.h"
#include "platform/timerfd_wall_clock.h"
#include "schedule/clock_tick.h"
#include "schedule/announcement_warm_up.h"
#include "schedule/tick_scheduler.h"
#include "state/core.h"
#include "state/main_view.h"
#include "ui/alarm/alarm_windows.h"
#include "ui/main/alarm_editor.h"
#include "ui/main/alarm_list_model.h"
#include "ui/main/alarm_list_view.h"
#include "ui/main/main_tray.h"
#include "ui/main/status_bar.h"
#include "ui/main/tray_animation.h"
#include "ui/options/file_dialogs.h"
#include "ui/options/options_form.h"

namespace chimeron {


// The main window. It lives for the whole run, mostly hidden, with the tray icon showing.
class TMainForm : public QMainWindow, public MainView {
  Q_OBJECT

 public:
  TMainForm(const Services& services, const QString& programDir);

  Core& core() { return core_; }

  // The creation step: settings, language, placement, alarms file, clock. The window's own
  // widgets wait for its first showing: the tray icon and the clock run without them.
  void FormCreate();
  // Builds the menus, the list, the editor and the status bar and brings them up to date; later
  // calls do nothing.
  void BuildWidgets();
  bool WidgetsBuilt() const { return widgetsBuilt_; }
  void setVisible(bool visible) override;

  void RefillAlarmList() override;
  void RefreshStatusBar() override;
  void SetTrayHint(const QString& hint) override;
  void SetClockText(const QString& text) override;
  void LoadContentHistory() override;
  void SetContentBoxStyle() override;
  void ColourMinuteBoxes() override;
  void StopSound() override;
  void ShowLogInfo() override;

  // Creates the options dialog, shows it modally and destroys it when it closes.
  void ShowOptions();
  // The open options dialog, or null.
  TOptionsForm* optionsForm() const { return optionsForm_; }
  // The file dialogs the options dialog uses (tests answer in place of the user).
  void UseFileDialogs(FileDialogs& dialogs) { fileDialogs_ = &dialogs; }
  void ApplyTexts() override;
  void TellInPassing(const QString& caption, const QString& text) override;

  // "Finish": ends the program after the user confirms.
  void Finish();
  // A later start asked this copy to quit: leave at once, saving nothing more.
  void QuitFromSecondStart();
  // A later start (the desktop launcher) asked for the window: show it, or bring it to the front.
  void ShowFromSecondStart();
  // The session is ending (log-off, shutdown, a termination signal): close for real.
  void EndSession();
  void SetShutdownPending();

  // Tray, lock and window behaviour.
  void ToggleMainWindow();
  void FastPasteContent();
  void ToggleLock();
  void UpdateLockCaptions();
  void UpdateAppIcon();
  void OptionsActUpdate();
  void OptionsActExecute();
  void HotKeyPressed();
  // The desktop bound no key: said once a run, while the Shortcut setting wants the key.
  void HotKeyUnbound();
  // The captions of the Program menu and the tray menu from the current texts.
  void ApplyTrayTexts();
  MainTray& tray() { return tray_; }

  // The editor and the list commands.
  void EditSelectedAlarm();
  void ResetEditor();
  void AddOrChangeAlarm();
  void DeleteWithQuestion(bool withoutQuestion);
  void UpdateActions();
  // Every alarm to an iCalendar file, and the events of one added as alarms.
  void ExportCalendarFile();
  void ImportCalendarFile();

  // Null until BuildWidgets.
  AlarmListView* ListView = nullptr;
  AlarmEditor* editor = nullptr;
  QPushButton* ButtonEdit = nullptr;
  QPushButton* ButtonDelete = nullptr;
  QAction* EditAct = nullptr;
  QAction* DeleteAct = nullptr;
  QAction* SkipAct = nullptr;
  QAction* CopyBodyAct = nullptr;
  QAction* PauseItem = nullptr;
  QAction* ResumeItem = nullptr;
  QAction* ExportICalAct = nullptr;
  QAction* ImportICalAct = nullptr;
  QMenu* PopupMenuLV = nullptr;
  QMenu* MProgram = nullptr;
  QAction* OptionsAct = nullptr;
  QAction* TLockUnlock = nullptr;
  QAction* TClose = nullptr;
  QAction* TFinish = nullptr;
  QMenu* MLanguage = nullptr;
  QMenu* MHelp = nullptr;
  QAction* MChimeronHelp = nullptr;
  QAction* CheckForUpdates = nullptr;
  QAction* MAboutProgram = nullptr;

  // The help of the current language, else the web site's help page, else the English help.
  void OpenHelp();
  void MAboutProgramClick();

 signals:
  // The program is to end now; main ends it at once.
  void quitRequested();
  // The Options command ran while it was allowed: the options dialog is to be shown.
  void optionsRequested();
  // The lock changed AlarmsNo and PreAlarmsNo; an open options dialog shows the new values.
  void lockToggled();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenu();
  void ApplyMenuTexts();
  bool OptionsAllowed() const;
  void BuildProgramMenu();
  void ConnectTray();
  void ConnectOptions();
  // The two halves of UpdateAppIcon: the tray's picture, and the one every window shows.
  void UpdateTrayIcon();
  void UpdateWindowIcon();
  bool WindowShown() const;
  void HideMainWindow();
  void ShowMainWindow();
  void FinishShowing();
  void StickToScreenEdges();
  // One checkable item per usable language file, numbered by its index in LanguageFiles.
  void BuildLanguageMenu();
  void CheckLanguageItem();
  void BuildHelpMenu();
  void ApplyHelpMenuTexts();
  void BuildClientArea();
  void BuildListCommands();
  void BuildCalendarCommands();
  void ApplyCalendarTexts();
  void LayoutMainWindow();
  void SaveWindowPlacement();
  void RestoreWindowPlacement();
  void CheckAndLoadAlarmsFile();
  void WaitForTray();
  void ShowBalloonWhenPlaced();

  Core core_;
  Shell& shell_;
  HelpLinks helpLinks_;
  AudioOutput& audio_;
  AnnouncementSound sound_;
  AlarmWindows alarmWindows_;
  ClockTick tick_;
  TimerfdWallClock wallClock_;
  TickScheduler scheduler_;
  ResumeWatch resumeWatch_;
  AnnouncementWarmUp warmUp_;
  MainTray tray_;
  TrayAnimation animation_;
  std::unique_ptr<GlobalHotKey> hotKey_;
  AlarmListModel model_;
  StatusBar* statusBar_ = nullptr;
  QWidget* client_ = nullptr;
  QFrame* EditorDivider = nullptr;
  bool widgetsBuilt_ = false;
  QtFileDialogs qtFileDialogs_;
  FileDialogs* fileDialogs_ = &qtFileDialogs_;
  QPointer<TOptionsForm> optionsForm_;
  bool ShutdownPending = false;
  QString windowIconPath_;  // the picture the windows' icon was last drawn from
  int trayTries_ = 0;
  // Read at start, applied when the window is built.
  std::optional<WindowPlacement> startPlacement_;
  bool balloonPending_ = false;
  int balloonTries_ = 0;
  bool hotKeyUnboundTold_ = false;
};

}  // namespace chimeron
