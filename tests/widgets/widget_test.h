#pragma once
// What the widget test programs share: the fakes behind the forms and an isolated main().

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/announcement_sound.h"
#include "fakes.h"
#include "platform/services.h"
#include "test_environment.h"

namespace chimeron::test {

// Fakes for every service of the program but the settings store, which the tests keep real.
class FakeDesktop {
 protected:
  Services ServicesWith(Registry& registry) {
    return {clock_, messages_, registry, shell_, audio_, players_, screenSaver_};
  }

  FakeClock clock_;
  RecordingMessages messages_;
  RecordingShell shell_;
  RecordingAudio audio_;
  FakePlayers players_;
  CountingScreenSaver screenSaver_;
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
