#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/terminal_commands.h"
#include "i18n/locale_script.h"
#include "platform/clock.h"
#include "platform/dbus_screen_saver.h"
#include "platform/desktop_shell.h"
#include "platform/file_type_icon.h"
#include "platform/module_audio_output.h"
#include "platform/module_registry.h"
#include "platform/mpris_players.h"
#include "platform/paths.h"
#include "platform/private_module.h"
#include "platform/qt_translations.h"
#include "platform/session_kind.h"
#include "platform/single_instance.h"
#include "platform/termination_signals.h"
#include "program/program.h"
#include "program/terminal_client.h"
#include "state/startup_values.h"
#include "ui/main/main_tray.h"
#include "ui/message_boxes.h"

using namespace chimeron;

namespace {

void TellAboutSettingsStore(UserMessages& messages, const ModuleRegistry::Opened& store) {
  if (!store.inMemoryOnly && store.movedAsideTo.isEmpty()) return;
  // The windows' icon otherwise comes with the tray icon, once that is up.
  QApplication::setWindowIcon(WindowIcon(QStringLiteral(":/icons/chimeron.svg")));
  if (!store.moduleMissing.isEmpty()) {
    messages.Error(QStringLiteral("Chimeron cannot use its settings store: %1. It starts with default "
                                  "settings and cannot keep changes to them.")
                       .arg(store.moduleMissing));
  } else if (store.inMemoryOnly) {
    messages.Error(QStringLiteral("The settings store %1 cannot be opened. Chimeron starts with "
                                  "default settings and cannot keep changes to them.")
                       .arg(RegistryPath()));
  } else {
    messages.Error(QStringLiteral("The settings store was damaged and has been moved aside to %1. "
                                  "Chimeron starts with default settings.")
                       .arg(store.movedAsideTo));
  }
}

CommandLine ReadCommandLine(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  return ParseCommandLine(arguments);
}

}  // namespace

int main(int argc, char* argv[]) {
  TerminationSignals::BlockEarly();
  TerminationSignals::IgnoreFileSizeLimit();
  const CommandLine command = ReadCommandLine(argc, argv);
  if (!command.error.isEmpty()) return RunTerminalCommand(command);
  switch (command.kind) {
    case CommandKind::Start:
      break;
    case CommandKind::Quit:
      // A QUIT that no copy takes starts the program, as a start without arguments does.
      if (SingleInstance::SendQuit()) return 0;
      break;
    case CommandKind::Open:
      if (SingleInstance::SendShow()) return 0;
      break;
    case CommandKind::Show:
      if (SingleInstance::SendToggle()) return 0;
      break;
    default:
      return RunTerminalCommand(command);
  }

  SingleInstance instance;
  if (!instance.Acquire()) {
    // A copy took the lock after all and is still starting: the QUIT is for it, never a second copy.
    if (command.kind == CommandKind::Quit) SingleInstance::SendQuit();
    return 0;
  }

  ChooseQtPlatform();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Chimeron"));
  QApplication::setQuitOnLastWindowClosed(false);
  // Requests are read only by an event loop, and the first one runs after the main window exists.
  instance.Listen();
  UseDesktopIconThemes();
  // Before anything writes a date: Serbian in Latin script writes its days and months in Latin.
  if (const std::optional<QLocale> scripted = EnvironmentLocaleWithScriptModifier()) QLocale::setDefault(*scripted);
  QtTranslations qtTranslations;
  qtTranslations.Install(QLocale());

  SystemClock clock;
  MessageBoxes messages;
  DesktopShell shell;
  // A wait for a settings store that another process holds does not hold up a QUIT.
  const ModuleRegistry::Opened store =
      ModuleRegistry::Open(ModuleFolders(), RegistryPath(), [&instance] { return instance.QuitAsked(); });
  if (instance.QuitAsked()) return 0;
  ModuleAudioOutput audio(ModuleFolders());
  MprisPlayers players;
  DBusScreenSaver screenSaver;
  const Services services{clock, messages, *store.registry, shell, audio, players, screenSaver};
  Program program(services, ProgramDir());
  // Every loop ends, a dialog's included, and main goes on below.
  QObject::connect(&program, &Program::quitRequested, &app, [] { QCoreApplication::exit(0); });
  QObject::connect(&instance, &SingleInstance::quitRequested, &program, &Program::QuitFromSecondStart);
  QObject::connect(&instance, &SingleInstance::showRequested, &program, &Program::ShowFromSecondStart);
  QObject::connect(&instance, &SingleInstance::toggleRequested, &program, &Program::ToggleMainWindow);
  TerminationSignals terminations;
  QObject::connect(&terminations, &TerminationSignals::terminationRequested, &program, &Program::EndSession);
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &program, &Program::SetShutdownPending);

  TellAboutSettingsStore(messages, store);
  program.Start();
  // Asked from the launcher or a terminal to show the window, a copy that starts now shows it.
  if (command.kind == CommandKind::Open || command.kind == CommandKind::Show) program.ShowFromSecondStart();
  instance.SetCommandHandler([&program](const QByteArray& request, const std::function<bool()>& clientGone,
                                        const SingleInstance::Reply& reply) {
    AnswerTerminalRequest(program.core(), program.calendarImports(), request, clientGone,
                          [reply](const TerminalAnswer& answer) { reply(EncodeAnswer(answer)); });
  });
  const int status = QApplication::exec();
  // Everything was written as the run ended; what a failed write left is tried once more. A
  // copy started next may take over at once.
  program.core().SaveBeforeExit();
  instance.Release();
  // A calendar file still being read on its thread would go on using what the ending process
  // takes down: the process ends without taking anything down, as everything is written.
  if (program.calendarImports().Reading()) {
    std::fflush(nullptr);
    std::quick_exit(status);
  }
  return status;
}
