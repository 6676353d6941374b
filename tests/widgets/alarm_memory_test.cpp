// Years of alarms must not fill the memory: 500 alarm windows, opened by the clock tick and
// answered one after another, standard and compact in turn, keep nothing per window. The heap in
// use is read from the allocator (deterministic in one thread) while the 100th and the 500th window
// are open, so that both readings see the same kind of window in the same state.
#include <malloc.h>

#include <QApplication>
#include <QtTest>

#include "fakes.h"
#include "schedule/clock_tick.h"
#include "test_environment.h"
#include "ui/alarm/alarm_form.h"
#include "ui/alarm/alarm_form2.h"
#include "ui/alarm/alarm_windows.h"
#include "widget_test.h"

using namespace chimeron;
using namespace chimeron::test;

namespace {

constexpr int kWindows = 500;
constexpr int kFirstReading = 100;
// Half a megabyte over 400 windows: a few hundred bytes a window pass, while one icon drawn anew
// for every window (2.4 KB a window in Qt's pixmap cache) does not.
constexpr std::size_t kAllowedGrowth = 512 * 1024;

std::size_t HeapInUse() { return mallinfo2().uordblks; }

}  // namespace

class AlarmMemoryTest : public QObject, protected AlarmWindowFixture {
  Q_OBJECT

 private slots:
  void windowsKeepNothingOnceClosed() {
    MakeCore();
    clock().Set(At(2026, 12, 14, 10, 0, 30));
    SetSetting(core(), &TSettings::WindowBGColors, true);
    SetSetting(core(), &TSettings::WindowStayOnTop, true);
    core().SetAlarms(
        AlarmList(kWindows, MakeAlarm(At(2026, 12, 14, 10), kRepeatNone, QStringLiteral("Take the pills"))));
    CountingScreenSaver screenSaver;
    AlarmWindows windows(core(), *sound_, screenSaver);
    ClockTick tick(core(), windows);

    int opened = 0;
    std::size_t first = 0;
    std::size_t last = 0;
    // Each tick opens the next window, answered as soon as it is up; its closing brings the next.
    while (opened < kWindows) {
      tick.TimerTimer();
      const QPointer<AnnouncementDialog> window = OpenAlarmWindow();
      if (!window) break;
      ++opened;
      // The fake sound output records every call; what it keeps is the test's, not the window's.
      audio_->calls.clear();
      if (opened == kFirstReading) first = HeapInUse();
      if (opened == kWindows) last = HeapInUse();
      // Drawn as on the screen: the style keeps pictures of some controls in a cache.
      window->grab();
      // The next announcement opens the other kind of window.
      SetSetting(core(), &TSettings::WindowStyle, opened % 2 ? 2 : 1);
      if (auto* standard = qobject_cast<TAlarmForm*>(window.data())) standard->BtnOkClick();
      if (auto* compact = qobject_cast<TAlarmForm2*>(window.data())) compact->CompactClick(Qt::LeftButton);
      // A compact window fades out for a moment after its answer; a closed one is deleted once
      // the event loop is back.
      QTRY_VERIFY(window.isNull());
    }

    QCOMPARE(opened, kWindows);
    const qint64 growth = qint64(last) - qint64(first);
    QVERIFY2(growth < qint64(kAllowedGrowth),
             qPrintable(QStringLiteral("the heap grew by %1 bytes over %2 windows").arg(growth).arg(kWindows - kFirstReading)));
    qInfo("heap growth per window: %lld bytes", growth / (kWindows - kFirstReading));
  }
};

int main(int argc, char** argv) { return RunIsolated<AlarmMemoryTest>(argc, argv); }

#include "alarm_memory_test.moc"
