#pragma once
// What the widget test programs share: the fakes behind the forms and an isolated main().

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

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
