#include "ui/main/main_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "alarms/alarms_file.h"
#include "alarms/atomic_file.h"
#include "app/apply_language.h"
#include "app/kalarm_offer.h"
#include "app/window_placement.h"
#include "i18n/language_files.h"
#include "platform/desktop_shell.h"
#include "platform/paths.h"
#include "platform/user_messages.h"
#include "schedule/next_alarm_summary.h"

namespace chimeron {
namespace {

constexpr QSize kDesignClientSize(580, 426);
constexpr int kBalloonTimeoutMs = 10000;
// At login the tray may appear a little after the program.
constexpr int kTrayWaitTries = 5;
constexpr int kTrayWaitStepMs = 1000;
constexpr int kBalloonWaitTries = 10;
constexpr int kBalloonWaitStepMs = 100;

// The available geometry of the screen under the middle of the bounds, else of the primary one.
QRect AvailableArea(const QRect& bounds) {
  const QScreen* screen = QGuiApplication::screenAt(bounds.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

TMainForm::TMainForm(const Services& services, const QString& programDir)
    : core_(services.clock, services.messages, services.registry, *this),
      shell_(services.shell),
      helpLinks_(core_, services.shell),
      audio_(services.audio),
      sound_(core_, services.audio, services.players),
      alarmWindows_(core_, sound_, services.screenSaver),
      tick_(core_, alarmWindows_),
      scheduler_(core_, tick_, wallClock_),
      warmUp_(core_, services.audio, alarmWindows_),
      model_(core_) {
  core_.Values.ProgramDir = programDir;
  setWindowTitle(QStringLiteral("Chimeron"));
  resumeWatch_.onResumed = [this] { scheduler_.ClockWasSet(); };
  ConnectTray();
  ConnectOptions();
  // The form sees keys before its controls (Escape anywhere in the window).
  QCoreApplication::instance()->installEventFilter(this);
}

void TMainForm::BuildWidgets() {
  if (WidgetsBuilt()) return;
  BuildMenu();
  BuildHelpMenu();
  BuildClientArea();
  BuildListCommands();
  widgetsBuilt_ = true;
  setMinimumSize(kDesignClientSize.width(), kDesignClientSize.height() + menuBar()->sizeHint().height());
  resize(minimumSize());
  RestoreWindowPlacement();
  // What the creation step did to the widgets while they did not exist yet.
  ColourMinuteBoxes();
  BuildLanguageMenu();
  CheckLanguageItem();
  ApplyTexts();
  editor->UpdateMinuteBoxes();
  LoadContentHistory();
  SetContentBoxStyle();
  RefillAlarmList();
}

void TMainForm::setVisible(bool visible) {
  // However the window comes up, its widgets are there first.
  if (visible) BuildWidgets();
  QMainWindow::setVisible(visible);
}

void TMainForm::BuildMenu() {
  BuildProgramMenu();
  MLanguage = menuBar()->addMenu(core_.texts.MainForm.MenuLanguage);
}

void TMainForm::changeEvent(QEvent* event) {
  // Each activation: both minute boxes back to 15, the list redrawn.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    editor->SEBefore->setValue(15);
    editor->SEAfter->setValue(15);
    RefillAlarmList();
    UpdateAppIcon();
  }
  QMainWindow::changeEvent(event);
}

// Also told when the window is minimised and restored: a clock nobody sees needs no minute ticks.
void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  scheduler_.SetClockShown(true);
}

void TMainForm::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  scheduler_.SetClockShown(false);
}

void TMainForm::FormCreate() {
  core_.Values.AppVersion = VersionString(false);
  core_.Values.DataDir = UserDataDir();
  const std::vector<TLngRec> languages =
      FindLanguageFiles(LanguagesFolder(core_.Values.ProgramDir), core_.Values.AppVersion);
  core_.Values.LanguageFiles = SortedLanguageFiles(languages);
  const TSettings defaults =
      DefaultSettings(DefaultSoundFile(core_.Values.ProgramDir),
                      DefaultLanguage(languages, core_.Values.LanguageFiles, LocaleLanguageName()));
  bool firstStart = false;
  core_.UpdateSettings(
      [&](TSettings& s) { firstStart = !LoadSettings(core_.registry, core_.Values.AppVersion, defaults, s); });
  if (firstStart) helpLinks_.OpenQuickHelp();
  tray_.OfferShow(true);
  UpdateTrayIcon();
  // The icon shows before the balloon: a hidden icon drops its messages.
  tray_.Show();
  // The texts, the tray menu's among them, are read once the icon is up: nothing can ask for
  // them before the event loop runs. The window's texts, its Language menu, the minute boxes and
  // the content history wait for its widgets (BuildWidgets).
  ApplyLanguage(core_, core_.Settings.Language);
  // Drawing the windows' icon need not hold up the tray icon.
  UpdateWindowIcon();
  // Taken whatever the setting Shortcut says; that setting decides whether the key acts. Taken
  // after the icon shows, as grabbing it asks the X server or the desktop portal and waits.
  hotKey_ = RegisterGlobalHotKey();
  if (hotKey_) {
    connect(hotKey_.get(), &GlobalHotKey::pressed, this, &TMainForm::HotKeyPressed);
    connect(hotKey_.get(), &GlobalHotKey::unbound, this, &TMainForm::HotKeyUnbound);
  }
  // Read now, as a window built at start would be placed now; it is applied with the widgets,
  // which set the window's smallest size. A Restore or a Finish before the first show thus
  // keeps it, as it would keep a window's bounds.
  startPlacement_ = ReadWindowPlacement(core_.registry, core_.Values.AppVersion);
  balloonPending_ = !startPlacement_;
  core_.Values.AlarmsFilePath = AlarmsFilePathFor(core_.Settings, core_.Values.DataDir);
  core_.Values.LogFilePath = LogFilePathFor(core_.Values.DataDir);
  CheckAndLoadAlarmsFile();
  scheduler_.Start();
  // The list is not refilled at start, which plans the warm-up on every other change.
  warmUp_.Plan();
  NextAlarmSummary(core_);
  WaitForTray();
  // Asked once the program runs, in the language just applied; a later start never asks again.
  if (firstStart) QTimer::singleShot(0, this, [this] { OfferKAlarmImport(core_, KAlarmCalendarFiles()); });
}

void TMainForm::CheckAndLoadAlarmsFile() {
  // A write killed half-way leaves its temporary file beside the file it was replacing.
  RemoveStaleTemporaries(QFileInfo(core_.Values.AlarmsFilePath).absolutePath());
  RemoveStaleTemporaries(QFileInfo(core_.Values.LogFilePath).absolutePath());
  if (!IsValidAlarmsFile(core_.Values.AlarmsFilePath)) MoveDamagedAlarmsFile(core_.Values.AlarmsFilePath);
  core_.LoadAlarms();
}

void TMainForm::WaitForTray() {
  // Without any tray the window is the only way in, so it is shown rather than left unreachable.
  if (tray_.Available()) {
    ShowBalloonWhenPlaced();
    return;
  }
  if (++trayTries_ < kTrayWaitTries)
    QTimer::singleShot(kTrayWaitStepMs, this, &TMainForm::WaitForTray);
  else
    ShowMainWindow();
}

void TMainForm::ShowBalloonWhenPlaced() {
  // The balloon points at the icon, so it waits a moment for the tray to give the icon its place.
  if (!balloonPending_) return;
  if (!tray_.IconRect().isValid() && ++balloonTries_ < kBalloonWaitTries) {
    QTimer::singleShot(kBalloonWaitStepMs, this, &TMainForm::ShowBalloonWhenPlaced);
    return;
  }
  balloonPending_ = false;
  tray_.ShowBalloon(core_.texts.MainForm.HintNewAppTitle, core_.texts.MainForm.HintNewAppText,
                    kBalloonTimeoutMs);
}

void TMainForm::TellInPassing(const QString& caption, const QString& text) {
  if (tray_.Available()) {
    tray_.ShowBalloon(caption, text, kBalloonTimeoutMs);
    return;
  }
  auto* box = new QMessageBox(QMessageBox::Information, caption, text, QMessageBox::Ok);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->show();
}

void TMainForm::RefillAlarmList() {
  // Every change of the list or the settings comes here: the next announcement may have moved.
  warmUp_.Plan();
  if (!WidgetsBuilt()) {
    RefreshStatusBar();
    return;
  }
  model_.Refill();
  editor->ShowMode(core_.Editor.EditMode);
  if (core_.Editor.EditMode) {
    ListView->scrollTo(model_.index(core_.Editor.EditIndex, 0));
    ListView->setFocus();
  }
  RefreshStatusBar();
}

void TMainForm::RefreshStatusBar() {
  // The tray hint follows here, not from the panel's painting: it is kept while the window is hidden.
  NextAlarmSummary(core_);
  if (statusBar_) statusBar_->update();
}

void TMainForm::SetTrayHint(const QString& hint) { tray_.SetHint(hint); }

void TMainForm::SetClockText(const QString& text) {
  if (statusBar_) statusBar_->SetClockText(text);
}

void TMainForm::Finish() {
  const MessagesTexts& texts = core_.texts.Messages;
  if (!core_.messages.Confirm(texts.TitleInformation, texts.TextAppExit)) return;
  SaveWindowPlacement();
  emit quitRequested();
}

void TMainForm::QuitFromSecondStart() { emit quitRequested(); }

void TMainForm::ShowFromSecondStart() {
  if (!WindowShown()) {
    ToggleMainWindow();
    return;
  }
  raise();
  activateWindow();
}

void TMainForm::SetShutdownPending() { ShutdownPending = true; }

void TMainForm::EndSession() {
  SetShutdownPending();
  close();
  emit quitRequested();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (ShutdownPending) {
    SaveWindowPlacement();
    event->accept();
    tray_.OfferShow(true);
    return;
  }
  // Closing only hides the window; the program goes on in the tray.
  event->ignore();
  HideMainWindow();
}

void TMainForm::SaveWindowPlacement() {
  // A window never shown still stores the placement it would have had.
  BuildWidgets();
  WindowPlacement p;
  p.windowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
  p.bounds = isMaximized() ? normalGeometry() : geometry();
  p.boundsKnown = !isMaximized() || normalGeometry().isValid();
  WriteWindowPlacement(core_.registry, core_.Values.AppVersion, p);
}

void TMainForm::RestoreWindowPlacement() {
  if (!startPlacement_) return;
  const WindowPlacement& p = *startPlacement_;
  if (p.bounds.width() > 0 && p.bounds.height() > 0) setGeometry(FitToArea(p.bounds, AvailableArea(p.bounds)));
  if (p.windowState == 2) setWindowState(Qt::WindowMaximized);
  if (p.windowState == 1) setWindowState(Qt::WindowMinimized);
}

}  // namespace chimeron
