// Memory across many alarm windows (offscreen): whatever a window draws is made once, so the heap
// after the last of 500 windows is where it was after the first 100.
#include <malloc.h>

#include <QApplication>
#include <QtTest>

#include "app/announcement_sound.h"
#include "fakes.h"
#include "test_environment.h"
#include "ui/alarm/alarm_form.h"
#include "ui/alarm/alarm_form2.h"
#include "ui/main/status_bar.h"

using namespace chimeron;
using namespace chimeron::test;

namespace {

// Sums two counters because glibc keeps them apart: uordblks is the space in allocated arena
// blocks, hblkhd the space of blocks mapped on their own. Large pixel buffers often land in the
// second, so a leaked picture could go unseen without it.
std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

}  // namespace

class WindowMemoryTest : public QObject {
  Q_OBJECT

 private slots:
  void fiveHundredWindowsLeaveTheHeapAsAfterTheFirstHundred() {
    CoreFixture fixture;
    Core& core = fixture.core;
    RecordingAudio audio;
    FakePlayers players;
    AnnouncementSound sound(core, audio, players);
    StatusBar bar(core, nullptr);
    bar.resize(800, 22);
    fixture.clock.Set(At(2026, 12, 14, 10, 0, 40));
    const AnnouncementKind kinds[] = {AnnouncementKind::Alarm, AnnouncementKind::Before, AnnouncementKind::After};

    std::size_t afterFirstHundred = 0;
    for (int i = 1; i <= 500; ++i) {
      TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 10), kRepeatDaily, QStringLiteral("Window %1").arg(i));
      rec.RemindAfter = kFlagOn;
      core.Alarms = {rec};
      core.Announcement.AnnouncementBusy = true;
      // The kind goes by i % 3 and the style by i % 2, so all six pairings come round every six
      // windows, long before the reading at 100: i = 1 is Before in style 2, i = 6 is Alarm in
      // style 1.
      core.Announcement.Kind = kinds[i % 3];
      core.Announcement.CurrentIndex = 0;
      core.Settings.WindowStyle = 1 + i % 2;
      {
        std::unique_ptr<QDialog> window;
        if (core.Settings.WindowStyle == 1)
          window = std::make_unique<TAlarmForm>(core, sound);
        else
          window = std::make_unique<TAlarmForm2>(core, sound);
        window->show();
        // Grabbing renders at once, so the drawing code runs for every window without waiting for
        // a paint event.
        window->grab();
        window->close();
      }
      bar.grab();
      // Deferred deletions are sent by name, since processEvents alone may leave them queued
      // outside a running event loop and they would count as growth.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
      if (i == 100) afterFirstHundred = HeapInUse();
    }
    // Signed, so a heap that shrank gives a negative growth. The limit of 1 MiB over 400 windows
    // lets through about 2.6 KB for each.
    const auto growth = qint64(HeapInUse()) - qint64(afterFirstHundred);
    QVERIFY2(growth < 1024 * 1024, qPrintable(QStringLiteral("the heap grew %1 bytes").arg(growth)));
  }
};

int main(int argc, char** argv) {
  QTemporaryDir home;
  IsolateTestEnvironment(home);
  QApplication app(argc, argv);
  WindowMemoryTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_memory_test.moc"
