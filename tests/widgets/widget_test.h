#pragma once
// What the widget test programs share: the fakes behind the forms and an isolated main().

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/announcement_sound.h"
#include "fakes.h"
#include "platform/services.h"
#include "platform/sqlite_registry.h"
#include "test_environment.h"
#include "ui/alarm/announcement_dialog.h"

namespace chimeron::test {

// Fakes for every service of the program but the settings store, which the tests keep real.
class FakeDesktop {
 protected:
  Services ServicesWith(Registry& registry) {
    return {clock_, messages_, registry, shell_, audio_, players_, screenSaver_};
  }

  // A throwaway home with its settings store, made anew for each test function; the program's
  // folder lies in it.
  void MakeHome() {
    home_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", home_->path().toUtf8() + "/data");
    store_ = SqliteRegistry::Open(home_->path() + "/registry.sqlite3").registry;
    programDir_ = home_->path() + "/program";
  }

  // The language files of the given folder, copied beside the program.
  void CopyLanguageFiles(const QString& folder) {
    QDir().mkpath(programDir_ + "/Languages");
    const QDir languages(folder);
    for (const QString& file : languages.entryList({"*.lng"}, QDir::Files))
      QFile::copy(languages.filePath(file), programDir_ + "/Languages/" + file);
  }

  FakeClock clock_;
  RecordingMessages messages_;
  RecordingShell shell_;
  RecordingAudio audio_;
  FakePlayers players_;
  CountingScreenSaver screenSaver_;
  std::unique_ptr<QTemporaryDir> home_;
  std::unique_ptr<SqliteRegistry> store_;
  QString programDir_;
};

// A core on a throwaway folder with the sound behind the alarm windows; MakeCore gives every test
// function a fresh one.
class AlarmWindowFixture {
 protected:
  void MakeCore() {
    fixture_ = std::make_unique<CoreFixture>();
    audio_ = std::make_unique<RecordingAudio>();
    sound_ = std::make_unique<AnnouncementSound>(fixture_->core, *audio_, players_);
  }
  Core& core() { return fixture_->core; }
  FakeClock& clock() { return fixture_->clock; }

  std::unique_ptr<CoreFixture> fixture_;
  std::unique_ptr<RecordingAudio> audio_;
  FakePlayers players_;
  std::unique_ptr<AnnouncementSound> sound_;
};

// The alarm window on screen, or null.
inline AnnouncementDialog* OpenAlarmWindow() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<AnnouncementDialog*>(window); dialog && dialog->isVisible()) return dialog;
  return nullptr;
}

// Returns once every event queued so far has been handled, and the events those handlers queued in
// turn: the point after which "nothing happened" can be checked without waiting a fixed time.
inline bool HandlePendingEvents() {
  for (int round = 0; round < 2; ++round) {
    bool reached = false;
    QTimer::singleShot(0, qApp, [&reached] { reached = true; });
    if (!QTest::qWaitFor([&reached] { return reached; })) return false;
  }
  return true;
}

// Runs the test class in its own HOME and XDG folders, before any Qt object exists.
template <class Test>
int RunIsolated(int argc, char** argv) {
  QTemporaryDir home;
  IsolateTestEnvironment(home);
  QApplication app(argc, argv);
  Test test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace chimeron::test
