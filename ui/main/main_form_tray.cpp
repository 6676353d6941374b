/*
 * Runs the Program menu and the tray's menu side by side: matching items lead to the same slots,
 * and captions, lock state and icons are taken from core_. ToggleLock changes the setting first
 * and then refreshes whatever shows it.
 */
#include "ui/main/main_form.h"

#include <QApplication>
#include <QMenuBar>

#include "schedule/next_alarm_summary.h"
#include "state/startup_values.h"

namespace chimeron {

void TMainForm::BuildProgramMenu() {
  MProgram = menuBar()->addMenu(QString());
  OptionsAct = MProgram->addAction(QString());
  TLockUnlock = MProgram->addAction(QString());
  TLockUnlock->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  MProgram->addSeparator();
  TClose = MProgram->addAction(QString());
  TClose->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12));
  TFinish = MProgram->addAction(QString());
  TFinish->setShortcut(Qt::Key_F10);
  connect(OptionsAct, &QAction::triggered, this, &TMainForm::OptionsActExecute);
  connect(TLockUnlock, &QAction::triggered, this, &TMainForm::ToggleLock);
  connect(TClose, &QAction::triggered, this, &TMainForm::ToggleMainWindow);
  connect(TFinish, &QAction::triggered, this, &TMainForm::Finish);
  // Menus check whether Options may run each time they open.
  connect(MProgram, &QMenu::aboutToShow, this, &TMainForm::OptionsActUpdate);
}

void TMainForm::ConnectTray() {
  // Show and Close can share the toggle because OfferShow makes just one of them visible at a
  // time.
  connect(tray_.PShow, &QAction::triggered, this, &TMainForm::ToggleMainWindow);
  connect(tray_.PClose, &QAction::triggered, this, &TMainForm::ToggleMainWindow);
  connect(tray_.POptions, &QAction::triggered, this, &TMainForm::OptionsActExecute);
  connect(tray_.PLock, &QAction::triggered, this, &TMainForm::ToggleLock);
  connect(tray_.PFinish, &QAction::triggered, this, &TMainForm::Finish);
  connect(&tray_.PopupMenu, &QMenu::aboutToShow, this, &TMainForm::OptionsActUpdate);
}

void TMainForm::ApplyTrayTexts() {
  tray_.SetTexts(core_.texts.MainForm);
  // The tray's texts do not depend on the window's widgets, so only the menu's wait for them.
  if (WidgetsBuilt()) ApplyMenuTexts();
  UpdateLockCaptions();
}

void TMainForm::ApplyMenuTexts() {
  const MainFormTexts& t = core_.texts.MainForm;
  MProgram->setTitle(t.MenuProgram);
  OptionsAct->setText(t.MenuProgramOptions);
  TClose->setText(t.MenuProgramClose);
  TFinish->setText(t.MenuProgramEnd);
}

// Options is barred while its dialog is open, which optionsForm_ marks, and during an
// announcement.
bool TMainForm::OptionsAllowed() const { return !optionsForm_ && !core_.Announcement.AnnouncementBusy; }

void TMainForm::OptionsActUpdate() {
  if (OptionsAct) OptionsAct->setEnabled(OptionsAllowed());
  tray_.POptions->setEnabled(OptionsAllowed());
}

void TMainForm::OptionsActExecute() {
  // Things may have changed since a menu last opened, so the condition is tested again before the
  // signal goes out.
  OptionsActUpdate();
  if (OptionsAllowed()) emit optionsRequested();
}

void TMainForm::ToggleLock() {
  core_.UpdateSettings([](TSettings& s) {
    s.AlarmsNo = !s.AlarmsNo;
    // Both flags leave equal: with AlarmsNo off and PreAlarmsNo on, one toggle sets both and the
    // next clears both, so the earlier PreAlarmsNo does not come back.
    s.PreAlarmsNo = s.AlarmsNo;
  });
  // Captions and icons read the setting, so they follow the update.
  UpdateLockCaptions();
  emit lockToggled();
  core_.SaveSettings();
  RefillAlarmList();
  UpdateAppIcon();
  NextAlarmSummary(core_);
}

void TMainForm::UpdateLockCaptions() {
  const MainFormTexts& t = core_.texts.MainForm;
  const bool locked = core_.Settings.AlarmsNo;
  // The menu item may not exist yet; the tray's is made in the MainTray constructor.
  if (TLockUnlock) TLockUnlock->setText(locked ? t.MenuProgramUnblock : t.MenuProgramBlock);
  tray_.PLock->setText(locked ? t.TrayPopupMenuUnblock : t.TrayPopupMenuBlock);
}

void TMainForm::UpdateAppIcon() {
  UpdateTrayIcon();
  UpdateWindowIcon();
}

void TMainForm::UpdateTrayIcon() {
  tray_.SetIcon(QIcon(AppIconPath(core_.Settings.AlarmsNo)));
}

void TMainForm::UpdateWindowIcon() {
  // Drawn again only for another picture: the form asks at every activation of its window.
  const QString path = AppIconPath(core_.Settings.AlarmsNo);
  // The picture depends on the path alone, so an equal path means the icon is already set.
  if (path == windowIconPath_) return;
  windowIconPath_ = path;
  const QIcon icon = WindowIcon(path);
  QApplication::setWindowIcon(icon);
  setWindowIcon(icon);
}

}  // namespace chimeron
