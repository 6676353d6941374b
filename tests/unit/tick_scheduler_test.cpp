#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "app/announcement_answers.h"
#include "app/editor_commands.h"
#include "fakes.h"
#include "platform/timerfd_wall_clock.h"
#include "schedule/clock_tick.h"
#include "schedule/tick_scheduler.h"

namespace chimeron {
namespace {

using namespace test;

// A second, and the millisecond past its start at which the wake is aimed.
constexpr qint64 kASecondAndItsMs = 1001;

// The wall-clock alarm under the test's control: it remembers the armed time, and the test moves
// the fake clock there and fires it, or tells of a clock that was set.
class FakeWallClock final : public WallClockTimer {
 public:
  void ArmAt(const QDateTime& when) override { armed = when; }
  void Fire(FakeClock& clock) {
    clock.Set(armed);
    onDue();
  }
  void SetClock(FakeClock& clock, const QDateTime& to) {
    clock.Set(to);
    onClockChanged();
  }
  QDateTime armed;
};

class Scheduler : public ::testing::Test, public CoreFixture {
 protected:
  // Started in the given second and through its first tick, with nothing due.
  void StartAt(const QDateTime& t) {
    clock.Set(t);
    scheduler.Start();
    timer.Fire(clock);
  }
  QStringList ShownContents() const {
    QStringList names;
    for (const auto& s : windows.shown) names.append(s.content);
    return names;
  }
  static EditorFields FieldsAt(const QDateTime& t, const QString& text) {
    EditorFields fields;
    fields.date = t.date();
    fields.time = t.time();
    fields.content = text;
    return fields;
  }

  ScriptedWindows windows{core};
  ClockTick tick{core, windows};
  FakeWallClock timer;
  TickScheduler scheduler{core, tick, timer};
};

TEST_F(Scheduler, IdleProgramWakesOnlyAtTheStartOfEachMinute) {
  core.Alarms = {MakeAlarm(At(2026, 12, 14, 9), kRepeatNone, QStringLiteral("later"))};
  clock.Set(At(2026, 12, 14, 7, 0, 20, 500));
  scheduler.Start();
  EXPECT_EQ(timer.armed, At(2026, 12, 14, 7, 0, 21, 1));
  for (const QDateTime& next : {At(2026, 12, 14, 7, 1, 0, 1), At(2026, 12, 14, 7, 2, 0, 1)}) {
    timer.Fire(clock);
    EXPECT_EQ(timer.armed, next);
  }
  EXPECT_EQ(view.clockText, "07:01");  // the status-bar clock still changes with each minute
  EXPECT_TRUE(windows.shown.empty());
}

TEST_F(Scheduler, AlarmAddedForTheCurrentMinuteIsAnnouncedWithinASecond) {
  StartAt(At(2026, 12, 14, 7, 0, 10));
  clock.Set(At(2026, 12, 14, 7, 0, 30, 250));
  ASSERT_TRUE(AddOrChangeAlarm(core, FieldsAt(At(2026, 12, 14, 7), QStringLiteral("now"))));
  EXPECT_LE(clock.now().msecsTo(timer.armed), kASecondAndItsMs);
  timer.Fire(clock);
  EXPECT_EQ(ShownContents(), QStringList({"now"}));
}

TEST_F(Scheduler, AlarmDueWhileTheEditorWasChangingOneIsAnnouncedWhenChangeModeEnds) {
  core.Alarms = {MakeAlarm(At(2026, 12, 14, 7, 1), kRepeatNone, QStringLiteral("due"))};
  StartAt(At(2026, 12, 14, 7, 0, 50));
  BeginChange(core, 0);
  timer.Fire(clock);  // 07:01: the scans wait while the record is being changed
  EXPECT_TRUE(windows.shown.empty());
  clock.Set(At(2026, 12, 14, 7, 1, 20));
  EndChange(core);
  EXPECT_LE(clock.now().msecsTo(timer.armed), kASecondAndItsMs);
  timer.Fire(clock);
  EXPECT_EQ(ShownContents(), QStringList({"due"}));
}

TEST_F(Scheduler, ClockSetForwardOrBackWhileIdleIsNoticedAtOnce) {
  core.Alarms = {MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("seven"))};
  StartAt(At(2026, 12, 14, 6, 0, 10));
  const int refreshes = view.statusRefreshes;

  timer.SetClock(clock, At(2026, 12, 14, 7, 0, 30));  // forward: announced without waiting
  EXPECT_EQ(ShownContents(), QStringList({"seven"}));
  EXPECT_EQ(view.statusRefreshes, refreshes + 1);

  timer.SetClock(clock, At(2026, 12, 14, 6, 30, 5));  // back: the next wake follows the new time
  EXPECT_EQ(view.statusRefreshes, refreshes + 2);
  EXPECT_EQ(timer.armed, At(2026, 12, 14, 6, 31, 0, 1));
  EXPECT_EQ(ShownContents(), QStringList({"seven"}));
}

TEST_F(Scheduler, SameMinuteAlarmsAreAnnouncedOneAfterTheOther) {
  core.Alarms = {MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("first")),
                 MakeAlarm(At(2026, 12, 14, 7), kRepeatDaily, QStringLiteral("second")),
                 MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("third"))};
  // The first window is deleted with its record: the record after it moves into its place, and
  // the tick a second later announces it.
  windows.answers = {[this](Core& c) {
    clock.Advance(20000);
    AnswerAlarmForm(c, true, false, 15);
  }};
  StartAt(At(2026, 12, 14, 6, 59, 30));
  timer.Fire(clock);
  EXPECT_EQ(ShownContents(), QStringList({"first", "third"}));
  EXPECT_EQ(timer.armed, NextSecondStart(clock.now()));
  timer.Fire(clock);
  EXPECT_EQ(ShownContents(), QStringList({"first", "third", "second"}));
  timer.Fire(clock);
  EXPECT_EQ(windows.shown.size(), 3u);
  EXPECT_EQ(timer.armed, At(2026, 12, 14, 7, 1, 0, 1));
}

TEST(TimerfdWallClock, TimePastFiresOnTheNextTurnOfTheEventLoop) {
  TimerfdWallClock timer;
  int due = 0;
  timer.onDue = [&] { ++due; };
  timer.ArmAt(QDateTime::currentDateTime().addSecs(-5));
  QElapsedTimer waited;
  waited.start();
  while (due == 0 && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  EXPECT_EQ(due, 1);

  // Armed again far ahead, it stays quiet.
  timer.ArmAt(QDateTime::currentDateTime().addSecs(3600));
  QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(due, 1);
}

}  // namespace
}  // namespace chimeron
