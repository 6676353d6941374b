#include "program/program.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <utility>

#include "alarms/alarms_file.h"
#include "alarms/atomic_file.h"
#include "app/apply_language.h"
#include "app/kalarm_offer.h"
#include "app/window_placement.h"
#include "i18n/language_files.h"
#include "platform/paths.h"
#include "platform/user_messages.h"
#include "schedule/next_alarm_summary.h"
#include "ui/about/about_form.h"
#include "ui/message_boxes.h"

namespace chimeron {
namespace {

constexpr int kBalloonTimeoutMs = 10000;
// At login the tray may appear a little after the program.
constexpr int kTrayWaitTries = 5;
constexpr int kTrayWaitStepMs = 1000;
constexpr int kBalloonWaitTries = 10;
constexpr int kBalloonWaitStepMs = 100;

// Runs a dialog of the main window, modal to that window only: an alarm window that opens
// meanwhile, and the tray icon, still take clicks.
void ExecBesideAlarms(QDialog& dialog) {
  dialog.setWindowModality(Qt::WindowModal);
  dialog.exec();
}

}  // namespace

Program::Program(const Services& services, const QString& programDir)
    : core_(services.clock, services.messages, services.registry, *this),
      shell_(services.shell),
      audio_(services.audio),
      helpLinks_(core_, services.shell),
      sound_(core_, services.audio, services.players),
      alarmWindows_(core_, sound_, services.screenSaver),
      tick_(core_, alarmWindows_),
      scheduler_(core_, tick_, wallClock_),
      warmUp_(core_, services.audio, alarmWindows_),
      window_(core_) {
  core_.Values.ProgramDir = programDir;
  resumeWatch_.onResumed = [this] { scheduler_.ClockWasSet(); };
  trayWait_.setSingleShot(true);
  trayWait_.setInterval(kTrayWaitStepMs);
  connect(&trayWait_, &QTimer::timeout, this, &Program::WaitForTray);
  alarmWindows_.beforeOpening = [this] { EndTrayWait(); };
  alarmWindows_.openChanged = [this](bool open) {
    window_.setEnabled(!open);
    UpdateOptionsCommand();
  };
  ConnectTray();
  ConnectWindow();
  connect(this, &Program::lockToggled, this, [this] {
    if (optionsForm_) optionsForm_->ShowLockState();
  });
}

Program::~Program() = default;

void Program::ConnectTray() {
  connect(tray_.PShow, &QAction::triggered, this, &Program::ToggleMainWindow);
  connect(tray_.PClose, &QAction::triggered, this, &Program::ToggleMainWindow);
  connect(tray_.POptions, &QAction::triggered, this, &Program::OptionsCommand);
  connect(tray_.PLock, &QAction::triggered, this, &Program::ToggleLock);
  connect(tray_.PFinish, &QAction::triggered, this, &Program::Finish);
  connect(&tray_.PopupMenu, &QMenu::aboutToShow, this, &Program::UpdateOptionsCommand);
}

void Program::ConnectWindow() {
  connect(&window_, &TMainForm::optionsRequested, this, &Program::OptionsCommand);
  connect(&window_, &TMainForm::lockRequested, this, &Program::ToggleLock);
  connect(&window_, &TMainForm::toggleRequested, this, &Program::ToggleMainWindow);
  connect(&window_, &TMainForm::hideRequested, this, [this] { toggle_.Hide(); });
  connect(&window_, &TMainForm::finishRequested, this, &Program::Finish);
  connect(&window_, &TMainForm::helpRequested, this, [this] { helpLinks_.OpenHelp(); });
  connect(&window_, &TMainForm::updatesRequested, this, [this] { helpLinks_.CheckForUpdates(); });
  connect(&window_, &TMainForm::aboutRequested, this, &Program::ShowAbout);
  connect(&window_, &TMainForm::calendarImportChosen, &imports_, &CalendarImports::ImportAndTell);
  connect(&window_, &TMainForm::programMenuOpening, this, &Program::UpdateOptionsCommand);
  connect(&window_, &TMainForm::activated, this, [this] {
    RefillAlarmList();
    UpdateAppIcon();
  });
  connect(&window_, &TMainForm::shownChanged, this, [this](bool shown) { scheduler_.SetClockShown(shown); });
  connect(&window_, &TMainForm::closed, this, [this] { tray_.OfferShow(true); });
}

void Program::Start() {
  core_.Values.AppVersion = VersionString(false);
  core_.Values.DataDir = UserDataDir();
  const std::vector<TLngRec> languages =
      FindLanguageFiles(LanguagesFolder(core_.Values.ProgramDir), core_.Values.AppVersion);
  core_.Values.LanguageFiles = SortedLanguageFiles(languages);
  const TSettings defaults =
      DefaultSettings(DefaultSoundFile(core_.Values.ProgramDir),
                      DefaultLanguage(languages, core_.Values.LanguageFiles, LocaleLanguageName()));
  bool firstStart = false;
  // Settings, language and list are shown once, as the list is loaded (which also plans the
  // warm-up and works out the tray hint).
  core_.BeginWriteBatch();
  core_.UpdateSettings(
      [&](TSettings& s) { firstStart = !LoadSettings(core_.registry, core_.Values.AppVersion, defaults, s); });
  if (firstStart) helpLinks_.OpenQuickHelp();
  tray_.OfferShow(true);
  UpdateTrayIcon();
  // The icon shows before the balloon: a hidden icon drops its messages.
  tray_.Show();
  // The texts, the tray menu's among them, are read once the icon is up: nothing can ask for
  // them before the event loop runs. The window's texts, its Language menu, the minute boxes and
  // the content history wait for its widgets.
  ApplyLanguage(core_, core_.Settings.Language);
  // Drawing the windows' icon need not hold up the tray icon.
  UpdateWindowIcon();
  RegisterHotKey();
  // Read now, as a window built at start would be placed now; it is applied with the widgets,
  // which set the window's smallest size. A Restore or a Finish before the first show thus
  // keeps it, as it would keep a window's bounds.
  const std::optional<WindowPlacement> placement = ReadWindowPlacement(core_.registry, core_.Values.AppVersion);
  window_.PlaceAtStart(placement);
  balloonPending_ = !placement;
  core_.Values.AlarmsFilePath = AlarmsFilePathFor(core_.Settings, core_.Values.DataDir);
  core_.Values.LogFilePath = LogFilePathFor(core_.Values.DataDir);
  LoadAlarmsFile();
  core_.EndWriteBatch();
  scheduler_.Start();
  WaitForTray();
  // Asked once the program runs, in the language just applied; a later start never asks again.
  if (firstStart) QTimer::singleShot(0, this, [this] { OfferKAlarmImport(core_, imports_, KAlarmCalendarFiles()); });
}

void Program::RegisterHotKey() {
  // Taken whatever the setting Shortcut says; that setting decides whether the key acts. Taken
  // after the icon shows, as grabbing it asks the X server or the desktop portal and waits.
  hotKey_ = RegisterGlobalHotKey();
  if (!hotKey_) return;
  connect(hotKey_.get(), &GlobalHotKey::pressed, this, &Program::HotKeyPressed);
  connect(hotKey_.get(), &GlobalHotKey::unbound, this, &Program::HotKeyUnbound);
}

void Program::LoadAlarmsFile() {
  // A write killed half-way leaves its temporary file beside the file it was replacing.
  RemoveStaleTemporaries(QFileInfo(core_.Values.AlarmsFilePath).absolutePath());
  RemoveStaleTemporaries(QFileInfo(core_.Values.LogFilePath).absolutePath());
  if (!IsValidAlarmsFile(core_.Values.AlarmsFilePath)) MoveDamagedAlarmsFile(core_.Values.AlarmsFilePath);
  core_.LoadAlarms();
}

void Program::WaitForTray() {
  // Without any tray the window is the only way in, so it is shown rather than left unreachable.
  if (tray_.Available()) {
    ShowBalloonWhenPlaced();
    return;
  }
  if (++trayTries_ < kTrayWaitTries)
    trayWait_.start();
  else
    toggle_.Show();
}

void Program::EndTrayWait() {
  // An alarm window due at start does not wait for the tray: without one, the main window shows
  // now, under the alarm window, rather than later on top of it with the focus taken from it.
  if (!trayWait_.isActive()) return;
  trayWait_.stop();
  trayTries_ = kTrayWaitTries;
  WaitForTray();
}

void Program::ShowBalloonWhenPlaced() {
  // The balloon points at the icon, so it waits a moment for the tray to give the icon its place.
  if (!balloonPending_) return;
  if (!tray_.IconRect().isValid() && ++balloonTries_ < kBalloonWaitTries) {
    QTimer::singleShot(kBalloonWaitStepMs, this, &Program::ShowBalloonWhenPlaced);
    return;
  }
  balloonPending_ = false;
  tray_.ShowBalloon(core_.texts.MainForm.HintNewAppTitle, core_.texts.MainForm.HintNewAppText,
                    kBalloonTimeoutMs);
}

void Program::RefillAlarmList() {
  // Every change of the list or the settings comes here: the next announcement may have moved.
  warmUp_.Plan();
  window_.RefillAlarmList();
  RefreshStatusBar();
}

void Program::RefreshStatusBar() {
  // The tray hint follows here, not from the panel's painting: it is kept while the window is hidden.
  NextAlarmSummary(core_);
  window_.RepaintStatusBar();
}

void Program::SetTrayHint(const QString& hint) { tray_.SetHint(hint); }

void Program::SetClockText(const QString& text) { window_.SetClockText(text); }

void Program::LoadContentHistory() { window_.LoadContentHistory(); }

void Program::SetContentBoxStyle() { window_.SetContentBoxStyle(); }

void Program::ColourMinuteBoxes() { window_.ColourMinuteBoxes(); }

void Program::StopSound() { sound_.StopSound(); }

void Program::ShowLogInfo() {
  if (optionsForm_) optionsForm_->ShowLogInfo();
}

void Program::ApplyTexts() {
  tray_.SetTexts(core_.texts.MainForm);
  UpdateLockCaptions();
  window_.ApplyTexts();
}

void Program::TellInPassing(const QString& caption, const QString& text) {
  if (tray_.Available()) {
    tray_.ShowBalloon(caption, text, kBalloonTimeoutMs);
    return;
  }
  ShowPassingBox(QMessageBox::Information, caption, text);
}

void Program::UpdateLockCaptions() {
  const MainFormTexts& t = core_.texts.MainForm;
  window_.ShowLockState();
  tray_.PLock->setText(core_.Settings.AlarmsNo ? t.TrayPopupMenuUnblock : t.TrayPopupMenuBlock);
}

void Program::UpdateAppIcon() {
  UpdateTrayIcon();
  UpdateWindowIcon();
}

void Program::UpdateTrayIcon() { tray_.SetIcon(QIcon(AppIconPath(core_.Settings.AlarmsNo))); }

void Program::UpdateWindowIcon() {
  // Drawn again only for another picture: the window asks at every activation.
  const QString path = AppIconPath(core_.Settings.AlarmsNo);
  if (path == windowIconPath_) return;
  windowIconPath_ = path;
  const QIcon icon = WindowIcon(path);
  QApplication::setWindowIcon(icon);
  window_.setWindowIcon(icon);
}

void Program::Finish() {
  const MessagesTexts& texts = core_.texts.Messages;
  if (!core_.messages.Confirm(texts.TitleInformation, texts.TextAppExit)) return;
  window_.SaveWindowPlacement();
  EndRun();
}

void Program::QuitFromSecondStart() { EndRun(); }

void Program::SetShutdownPending() { window_.SetShutdownPending(); }

void Program::EndSession() {
  SetShutdownPending();
  window_.close();
  EndRun();
}

void Program::EndRun() {
  // Closed with no answer, as if the program had ended with it open: a repeating alarm it
  // announced has not moved on, and rings again at the next start.
  alarmWindows_.CloseOpen();
  core_.SaveBeforeExit();
  emit quitRequested();
}

void Program::ToggleLock() {
  core_.UpdateSettings([](TSettings& s) {
    s.AlarmsNo = !s.AlarmsNo;
    s.PreAlarmsNo = s.AlarmsNo;
  });
  UpdateLockCaptions();
  emit lockToggled();
  core_.SaveSettings();
  UpdateAppIcon();
}

bool Program::OptionsAllowed() const { return !optionsForm_ && !core_.Announcement.AnnouncementBusy; }

void Program::UpdateOptionsCommand() {
  window_.SetOptionsEnabled(OptionsAllowed());
  tray_.POptions->setEnabled(OptionsAllowed());
}

void Program::OptionsCommand() {
  UpdateOptionsCommand();
  if (OptionsAllowed()) ShowOptions();
}

void Program::ShowOptions() {
  TOptionsForm form({core_, sound_, audio_, shell_, *fileDialogs_}, &window_);
  optionsForm_ = &form;
  connect(&form, &TOptionsForm::helpRequested, this, [this] { helpLinks_.OpenHelp(); });
  ExecBesideAlarms(form);
}

void Program::UseFileDialogs(FileDialogs& dialogs) {
  fileDialogs_ = &dialogs;
  window_.UseFileDialogs(dialogs);
}

void Program::ShowAbout() {
  TAboutForm form(core_, shell_, &window_);
  ExecBesideAlarms(form);
}

void Program::HotKeyPressed() {
  if (core_.Settings.Shortcut) ToggleMainWindow();
}

void Program::HotKeyUnbound() {
  if (!core_.Settings.Shortcut || std::exchange(hotKeyUnboundTold_, true)) return;
  TellInPassing(core_.texts.Messages.TitleInformation, core_.texts.Messages.TextNoHotKey);
}

}  // namespace chimeron
