#include "ui/main/main_form.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QTimer>

#include "alarms/alarms_file.h"
#include "app/window_placement.h"
#include "i18n/apply_language.h"
#include "i18n/language_files.h"
#include "platform/desktop_shell.h"
#include "platform/paths.h"
#include "platform/user_messages.h"

namespace chimeron {
namespace {

constexpr QSize kDesignClientSize(580, 426);
constexpr int kBalloonTimeoutMs = 10000;
// At login the tray may appear a little after the program.
constexpr int kTrayWaitTries = 5;
constexpr int kTrayWaitStepMs = 1000;

}  // namespace

TMainForm::TMainForm(const Services& services, int windowsKind, const QString& programDir)
    : core_(services.clock, services.messages, services.registry, *this),
      shell_(services.shell),
      sound_(core_, services.audio, services.players),
      alarmWindows_(core_, sound_, services.screenSaver),
      tick_(core_, alarmWindows_),
      timer_(services.clock),
      model_(core_) {
  core_.Values.WindowsKind = windowsKind;
  core_.Values.ProgramDir = programDir;
  setWindowTitle(QStringLiteral("Chimeron"));
  BuildMenu();
  BuildHelpMenu();
  BuildClientArea();
  BuildListCommands();
  setMinimumSize(kDesignClientSize.width(), kDesignClientSize.height() + menuBar()->sizeHint().height());
  resize(minimumSize());
  connect(&tray_, &MainTray::showRequested, this, &TMainForm::ShowFromTray);
  connect(&tray_, &MainTray::closeRequested, this, &QWidget::close);
  connect(&tray_, &MainTray::finishRequested, this, &TMainForm::Finish);
  connect(&timer_, &SecondTimer::tick, this, [this] { tick_.TimerTimer(); });
}

void TMainForm::BuildMenu() {
  const MainFormTexts& t = core_.texts.MainForm;
  MProgram = menuBar()->addMenu(t.MenuProgram);
  TClose = MProgram->addAction(t.MenuProgramClose);
  MProgram->addSeparator();
  TFinish = MProgram->addAction(t.MenuProgramEnd);
  TFinish->setShortcut(Qt::Key_F10);
  connect(TClose, &QAction::triggered, this, &QWidget::close);
  connect(TFinish, &QAction::triggered, this, &TMainForm::Finish);
  MLanguage = menuBar()->addMenu(t.MenuLanguage);
}

void TMainForm::changeEvent(QEvent* event) {
  // Each activation: both minute boxes back to 15, the list redrawn.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    editor->SE1->setValue(15);
    editor->SE2->setValue(15);
    RefillAlarmList();
  }
  QMainWindow::changeEvent(event);
}

void TMainForm::FormCreate() {
  // 1. The run-time flags start cleared with the core.
  // 2. The global hot key Ctrl+F12 comes with the tray behaviour.
  core_.Values.AppVersion = VersionString(false);
  // 4. No font fix-up: WindowsKind is never 2, 3 or 4 here.
  core_.Values.DataDir = UserDataDir();
  const std::vector<TLngRec> languages =
      FindLanguageFiles(LanguagesFolder(core_.Values.ProgramDir), core_.Values.AppVersion);
  core_.Values.LanguageFiles = SortedLanguageFiles(languages);
  const TSettings defaults =
      DefaultSettings(DefaultSoundFile(core_.Values.ProgramDir),
                      DefaultLanguage(languages, core_.Values.LanguageFiles, LocaleLanguageName()));
  if (!LoadSettings(core_.registry, core_.Values.AppVersion, defaults, core_.Settings)) {
    const QString quickHelp = core_.Values.ProgramDir + QStringLiteral("/Quick Help/index.html");
    if (QFileInfo::exists(quickHelp)) shell_.Open(quickHelp);
  }
  // 7. The minute boxes' colours; 8. the time format comes with the editor.
  editor->SetMinuteBoxColors(core_.Settings.WindowBGColors);
  // 9. The language files were listed with the defaults above.
  BuildLanguageMenu();
  ApplyLanguage(core_, core_.Settings.Language);
  CheckLanguageItem();
  editor->UpdateMinuteBoxes();
  LoadHistory();
  tray_.OfferShow(true);
  if (!RestoreWindowPlacement())
    tray_.ShowBalloon(core_.texts.MainForm.HintNewAppTitle, core_.texts.MainForm.HintNewAppText,
                      kBalloonTimeoutMs);
  core_.Values.AlarmsFilePath = AlarmsFilePathFor(core_.Settings, core_.Values.DataDir);
  core_.Values.LogFilePath = LogFilePathFor(core_.Values.DataDir);
  CheckAndLoadAlarmsFile();
  timer_.Start();
  core_.NextAlarmSummary();
  ShowTrayOrWindow();
}

void TMainForm::CheckAndLoadAlarmsFile() {
  if (!IsValidAlarmsFile(core_.Values.AlarmsFilePath)) MoveDamagedAlarmsFile(core_.Values.AlarmsFilePath);
  core_.LoadAlarms();
}

void TMainForm::ShowTrayOrWindow() {
  tray_.Show();
  WaitForTray();
}

void TMainForm::WaitForTray() {
  // Without any tray the window is the only way in, so it is shown rather than left unreachable.
  if (tray_.Available()) return;
  if (++trayTries_ < kTrayWaitTries)
    QTimer::singleShot(kTrayWaitStepMs, this, &TMainForm::WaitForTray);
  else
    ShowFromTray();
}

void TMainForm::RefillAlarmList() {
  model_.Refill();
  editor->ShowMode(core_.Editor.EditMode);
  if (core_.Editor.EditMode) {
    ListView->scrollTo(model_.index(core_.Editor.EditIndex, 0));
    ListView->setFocus();
  }
  RefreshStatusBar();
}

void TMainForm::RefreshStatusBar() { statusBar_->update(); }

void TMainForm::SetTrayHint(const QString& hint) { tray_.SetHint(hint); }

void TMainForm::SetClockText(const QString& text) { statusBar_->SetClockText(text); }

void TMainForm::ShowFromTray() {
  show();
  raise();
  activateWindow();
  tray_.OfferShow(false);
}

void TMainForm::Finish() {
  const MessagesTexts& texts = core_.texts.Messages;
  if (!core_.messages.Confirm(texts.TitleInformation, texts.TextAppExit)) return;
  SaveWindowPlacement();
  emit quitRequested();
}

void TMainForm::QuitFromSecondStart() { emit quitRequested(); }

void TMainForm::SetShutdownPending() { ShutdownPending = true; }

void TMainForm::EndSession() {
  SetShutdownPending();
  close();
  emit quitRequested();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  SaveWindowPlacement();
  if (ShutdownPending) {
    event->accept();
  } else {
    // Closing only hides the window; the program goes on in the tray.
    event->ignore();
    if (core_.Editor.EditMode) ResetEditor();
    hide();
    tray_.Show();
  }
  tray_.OfferShow(true);
}

void TMainForm::SaveWindowPlacement() {
  WindowPlacement p;
  p.windowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
  p.bounds = isMaximized() ? normalGeometry() : geometry();
  p.boundsKnown = !isMaximized() || normalGeometry().isValid();
  chimeron::SaveWindowPlacement(core_.registry, core_.Values.AppVersion, p);
}

bool TMainForm::RestoreWindowPlacement() {
  const std::optional<WindowPlacement> p = ReadWindowPlacement(core_.registry, core_.Values.AppVersion);
  if (!p) return false;
  if (p->bounds.width() > 0 && p->bounds.height() > 0) setGeometry(p->bounds);
  if (p->windowState == 2) setWindowState(Qt::WindowMaximized);
  if (p->windowState == 1) setWindowState(Qt::WindowMinimized);
  return true;
}

}  // namespace chimeron
