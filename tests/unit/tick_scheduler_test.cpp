#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <limits>

#include "app/announcement_answers.h"
#include "app/command_line.h"
#include "app/editor_commands.h"
#include "app/terminal_commands.h"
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
// the fake clock there and fires it, or tells of a clock that was set. What the user does in the
// meantime (answering a window the tick opened) follows each wake.
class FakeWallClock final : public WallClockTimer {
 public:
  void ArmAt(const QDateTime& when) override { armed = when; }
  void Fire(FakeClock& clock) {
    clock.Set(armed);
    onDue();
    if (afterWake) afterWake();
  }
  void SetClock(FakeClock& clock, const QDateTime& to) {
    clock.Set(to);
    onClockChanged();
    if (afterWake) afterWake();
  }
  QDateTime armed;
  std::function<void()> afterWake;
};

class Scheduler : public ::testing::Test, public CoreFixture {
 protected:
  Scheduler() {
    timer.afterWake = [this] { windows.AnswerOpen(); };
  }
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

TEST_F(Scheduler, IdleProgramWakesEachMinuteOnlyWhileTheClockIsShown) {
  core.SetAlarms({MakeAlarm(At(2026, 12, 14, 9), kRepeatNone, QStringLiteral("later"))});
  clock.Set(At(2026, 12, 14, 7, 0, 20, 500));
  scheduler.SetClockShown(true);
  scheduler.Start();
  EXPECT_EQ(timer.armed, At(2026, 12, 14, 7, 0, 21, 1));
  for (const QDateTime& next : {At(2026, 12, 14, 7, 1, 0, 1), At(2026, 12, 14, 7, 2, 0, 1)}) {
    timer.Fire(clock);
    EXPECT_EQ(timer.armed, next);
  }
  EXPECT_EQ(view.clockText, "07:01");  // the status-bar clock changes with each minute

  // Hidden, the program sleeps until the alarm's minute; shown again, it wakes at the next minute.
  scheduler.SetClockShown(false);
  timer.Fire(clock);
  EXPECT_EQ(timer.armed, At(2026, 12, 14, 9, 0, 0, 1));
  clock.Set(At(2026, 12, 14, 7, 30, 10));
  scheduler.SetClockShown(true);
  EXPECT_EQ(timer.armed, At(2026, 12, 14, 7, 31, 0, 1));
  scheduler.SetClockShown(false);
  timer.Fire(clock);
  EXPECT_EQ(timer.armed, At(2026, 12, 14, 9, 0, 0, 1));
  EXPECT_TRUE(windows.shown.empty());

  windows.answers = {[](Core& c, Announcement& a) { AnswerAlarmForm(c, a, false, false, 15); }};
  timer.Fire(clock);
  EXPECT_EQ(ShownContents(), QStringList({"later"}));
  while (timer.armed < At(2026, 12, 14, 9, 1)) timer.Fire(clock);
  // Nothing more is due: the next wake is the new day's, for the day's counts in the tray hint.
  EXPECT_EQ(timer.armed, At(2026, 12, 15, 0, 0, 0, 1));
  const int refreshes = view.statusRefreshes;
  timer.Fire(clock);
  EXPECT_EQ(view.statusRefreshes, refreshes + 1);
  EXPECT_EQ(timer.armed, At(2026, 12, 16, 0, 0, 0, 1));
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
  core.SetAlarms({MakeAlarm(At(2026, 12, 14, 7, 1), kRepeatNone, QStringLiteral("due"))});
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

// The tick listens to changes, not to saves: a change that never reached the disk (nothing saved
// it yet, the disk was full) is announced all the same.
TEST_F(Scheduler, ChangesThatAreNotSavedWakeTheTickAllTheSame) {
  core.SetAlarms({MakeAlarm(At(2026, 12, 14, 9), kRepeatNone, QStringLiteral("moved"))});
  StartAt(At(2026, 12, 14, 7, 0, 10));
  ASSERT_EQ(timer.armed, At(2026, 12, 14, 9, 0, 0, 1));

  clock.Set(At(2026, 12, 14, 7, 0, 30));
  core.UpdateAlarm(0, [](TAlarmRec& rec) { rec.AlarmDate = Days(2026, 12, 14, 7, 0); });
  EXPECT_LE(clock.now().msecsTo(timer.armed), kASecondAndItsMs);
  timer.Fire(clock);
  EXPECT_EQ(ShownContents(), QStringList({"moved"}));
  timer.Fire(clock);  // the tick a second after the window closed

  clock.Set(At(2026, 12, 14, 7, 5, 30));
  {
    const FileSizeLimit full(20);
    EXPECT_FALSE(AddRecords(core, {MakeAlarm(At(2026, 12, 14, 7, 5), kRepeatNone, QStringLiteral("unsaved"))}));
  }
  EXPECT_LE(clock.now().msecsTo(timer.armed), kASecondAndItsMs);
  timer.Fire(clock);
  EXPECT_EQ(ShownContents(), QStringList({"moved", "unsaved"}));

  // Locked, a due alarm is not announced; unlocked without a save, it is within a second.
  SetSetting(core, &TSettings::AlarmsNo, true);
  core.AppendAlarms({MakeAlarm(At(2026, 12, 14, 7, 10), kRepeatNone, QStringLiteral("unlocked"))});
  while (timer.armed < At(2026, 12, 14, 7, 11)) timer.Fire(clock);
  EXPECT_EQ(ShownContents(), QStringList({"moved", "unsaved"}));
  clock.Set(timer.armed.addSecs(-50));
  SetSetting(core, &TSettings::AlarmsNo, false);
  EXPECT_LE(clock.now().msecsTo(timer.armed), kASecondAndItsMs);
  timer.Fire(clock);
  EXPECT_EQ(ShownContents(), QStringList({"moved", "unsaved", "unlocked"}));
}

TEST_F(Scheduler, ClockSetForwardOrBackWhileIdleIsNoticedAtOnce) {
  core.SetAlarms({MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("seven"))});
  scheduler.SetClockShown(true);
  StartAt(At(2026, 12, 14, 6, 0, 10));
  const int refreshes = view.statusRefreshes;

  timer.SetClock(clock, At(2026, 12, 14, 7, 0, 30));  // forward: announced without waiting
  EXPECT_EQ(ShownContents(), QStringList({"seven"}));
  const int afterForward = view.statusRefreshes;
  EXPECT_GT(afterForward, refreshes);

  timer.SetClock(clock, At(2026, 12, 14, 6, 30, 5));  // back: the next wake follows the new time
  EXPECT_EQ(view.statusRefreshes, afterForward + 1);
  EXPECT_EQ(timer.armed, At(2026, 12, 14, 6, 31, 0, 1));
  EXPECT_EQ(ShownContents(), QStringList({"seven"}));
}

TEST_F(Scheduler, SameMinuteAlarmsAreAnnouncedOneAfterTheOther) {
  core.SetAlarms({MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("first")),
                  MakeAlarm(At(2026, 12, 14, 7), kRepeatDaily, QStringLiteral("second")),
                  MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("third"))});
  // The first window stays open for 20 seconds and deletes its record; each closing brings the
  // next tick a second later, which announces the next alarm.
  timer.afterWake = nullptr;
  StartAt(At(2026, 12, 14, 6, 59, 30));
  timer.Fire(clock);
  EXPECT_EQ(ShownContents(), QStringList({"first"}));
  windows.PutOnScreen();
  timer.Fire(clock);  // a second later: the window is still open
  clock.Set(At(2026, 12, 14, 7, 0, 20));
  windows.AnswerOpen([](Core& c, Announcement& a) { AnswerAlarmForm(c, a, true, false, 15); });
  EXPECT_EQ(timer.armed, NextSecondStart(clock.now()));
  timer.afterWake = [this] { windows.AnswerOpen(); };
  timer.Fire(clock);
  EXPECT_EQ(ShownContents(), QStringList({"first", "second"}));
  timer.Fire(clock);
  EXPECT_EQ(ShownContents(), QStringList({"first", "second", "third"}));
  timer.Fire(clock);
  EXPECT_EQ(windows.shown.size(), 3u);
  EXPECT_EQ(timer.armed, At(2026, 12, 15, 0, 0, 0, 1));  // nothing due before the new day
}

// Two alarms of the same minute, and a third added from the terminal while the first window is
// open (sorted in before the others): three windows one after another, each answer reaching the
// alarm its window announced.
TEST_F(Scheduler, AnAlarmAddedWhileAWindowIsOpenIsAnnouncedAfterItAndEachAnswerFindsItsAlarm) {
  core.SetAlarms({MakeAlarm(At(2026, 12, 14, 7, 0), kRepeatDaily, QStringLiteral("first")),
                  MakeAlarm(At(2026, 12, 14, 7, 0), kRepeatNone, QStringLiteral("second"))});
  StartAt(At(2026, 12, 14, 6, 59, 30));
  const auto remindIn = [](int minutes) {
    return [minutes](Core& c, Announcement& a) { AnswerAlarmForm(c, a, false, true, minutes); };
  };
  windows.answers = {[&](Core& c, Announcement& a) {
                       const TerminalAnswer added = AnswerTerminalRequest(
                           c, TerminalRequest(ParseCommandLine({"--add", "2026-12-14 06:58", "added"})));
                       EXPECT_EQ(added.status, kExitDone) << qPrintable(added.err);
                       remindIn(5)(c, a);
                     },
                     remindIn(6), remindIn(7)};
  while (timer.armed < At(2026, 12, 14, 7, 1)) timer.Fire(clock);

  EXPECT_EQ(ShownContents(), QStringList({"first", "added", "second"}));
  const auto remindedAt = [this](const char* text) {
    for (const TAlarmRec& rec : core.Alarms)
      if (ContentText(rec) == QLatin1String(text)) return IsSet(rec.RemindAfter) ? Format(rec.AfterDate) : QString();
    return QStringLiteral("gone");
  };
  EXPECT_EQ(remindedAt("first"), "2026-12-14 07:05");
  EXPECT_EQ(remindedAt("added"), "2026-12-14 07:06");
  EXPECT_EQ(remindedAt("second"), "2026-12-14 07:07");
  EXPECT_EQ(FileAlarms(), core.Alarms);
}

// A window open across the minute: the wakes meanwhile only keep the clock going; closed in the
// last second of the minute, the next wake still shows the other reminder due in that minute.
TEST_F(Scheduler, AWindowClosedLateInAMinuteLeavesThatMinutesOtherRemindersToTheNextWake) {
  const auto afterReminderAtSeven = [](const char* text) {
    TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 6, 30), kRepeatNone, QString::fromLatin1(text));
    rec.AlarmDone = rec.RemindAfter = kFlagOn;
    rec.AfterDate = Days(2026, 12, 14, 7, 0);
    return rec;
  };
  core.SetAlarms({afterReminderAtSeven("first"), afterReminderAtSeven("second")});
  timer.afterWake = nullptr;
  StartAt(At(2026, 12, 14, 6, 59, 30));
  timer.Fire(clock);
  EXPECT_EQ(ShownContents(), QStringList({"first"}));
  windows.PutOnScreen();
  timer.Fire(clock);
  EXPECT_EQ(timer.armed, At(2026, 12, 14, 7, 1, 0, 1));
  EXPECT_EQ(ShownContents(), QStringList({"first"}));

  clock.Set(At(2026, 12, 14, 7, 0, 59, 600));
  windows.AnswerOpen();
  timer.Fire(clock);
  EXPECT_EQ(view.clockText, "07:01");
  EXPECT_EQ(ShownContents(), QStringList({"first", "second"}));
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

// Records of every kind the scans treat differently, around the morning of 14 December; none
// stays due for ever, so the day has quiet minutes between them.
AlarmList VariedAlarms() {
  TAlarmRec beforeAndAfter = MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("dentist"));
  beforeAndAfter.RemindBefore = kFlagOn;
  beforeAndAfter.RemindAfter = kFlagOn;
  beforeAndAfter.AfterDate = Days(2026, 12, 14, 7, 30);
  TAlarmRec dailyWithAfter = MakeAlarm(At(2026, 12, 14, 8), kRepeatDaily, QStringLiteral("daily"));
  dailyWithAfter.RemindAfter = kFlagOn;
  dailyWithAfter.AfterDate = Days(2026, 12, 14, 8, 20);
  TAlarmRec pausedWeekly = MakeAlarm(At(2026, 11, 2, 9), kRepeatWeekly, QStringLiteral("paused weekly"));
  pausedWeekly.Active = kFlagOff;
  TAlarmRec pausedDaily = MakeAlarm(At(2026, 12, 14, 11), kRepeatDaily, QStringLiteral("paused daily"));
  pausedDaily.Active = kFlagOff;  // set aside an hour after its time, without a window
  TAlarmRec pausedMonthly = MakeAlarm(At(2026, 10, 1, 9), kRepeatMonthly, QStringLiteral("paused monthly"));
  pausedMonthly.Active = kFlagOff;
  TAlarmRec finishedWithAfter = MakeAlarm(At(2026, 12, 14, 5), kRepeatNone, QStringLiteral("finished"));
  finishedWithAfter.AlarmDone = kFlagOn;
  finishedWithAfter.RemindAfter = kFlagOn;
  finishedWithAfter.AfterDate = Days(2026, 12, 14, 9, 30);
  TAlarmRec passedReminder = MakeAlarm(At(2026, 12, 14, 6, 10), kRepeatNone, QStringLiteral("reminder passed"));
  passedReminder.RemindBefore = kFlagOn;
  passedReminder.BeforeMinutes = 30;
  TAlarmRec notFinite = MakeAlarm(At(2026, 12, 14, 7), kRepeatDaily, QStringLiteral("not finite"));
  notFinite.AlarmDate = std::numeric_limits<double>::quiet_NaN();
  AlarmList list = {MakeAlarm(At(2026, 12, 14, 3), kRepeatNone, QStringLiteral("three hours late")),
                    MakeAlarm(At(2026, 12, 14, 5, 30), kRepeatDaily, QStringLiteral("half an hour late")),
                    beforeAndAfter,
                    dailyWithAfter,
                    pausedWeekly,
                    pausedDaily,
                    pausedMonthly,
                    finishedWithAfter,
                    passedReminder,
                    notFinite,
                    MakeAlarm(At(2026, 12, 14, 10), kRepeatNone, QStringLiteral("same minute one")),
                    MakeAlarm(At(2026, 12, 14, 10), kRepeatYearly, QStringLiteral("same minute two")),
                    MakeAlarm(At(2026, 12, 15, 0, 0), kRepeatNone, QStringLiteral("midnight"))};
  SortAlarmList(list);
  return list;
}

// A record at a wall-clock time that may not exist or may come twice on a daylight-saving day.
TAlarmRec AlarmAtLocal(TDateTime when, char repeatKind, const QString& text) {
  TAlarmRec rec = MakeAlarm(At(2026, 1, 1), repeatKind, text);
  rec.AlarmDate = rec.ShownDate = when;
  rec.AfterDate = when + rec.AfterMinutes * kOneMinute;
  return rec;
}

// Berlin's clocks go from 02:00 to 03:00 on 28 March 2027.
AlarmList SpringForwardAlarms() {
  TAlarmRec withBefore = AlarmAtLocal(Days(2027, 3, 28, 3, 10), kRepeatDaily, QStringLiteral("reminder in the gap"));
  withBefore.RemindBefore = kFlagOn;
  withBefore.BeforeMinutes = 30;
  AlarmList list = {AlarmAtLocal(Days(2027, 3, 28, 1, 59), kRepeatNone, QStringLiteral("before the gap")),
                    AlarmAtLocal(Days(2027, 3, 28, 2, 30), kRepeatNone, QStringLiteral("in the gap")), withBefore};
  SortAlarmList(list);
  return list;
}

// And from 03:00 back to 02:00 on 25 October 2026.
AlarmList FallBackAlarms() {
  TAlarmRec withAfter = AlarmAtLocal(Days(2026, 10, 25, 2, 45), kRepeatDaily, QStringLiteral("twice an hour"));
  withAfter.RemindAfter = kFlagOn;
  withAfter.AfterDate = Days(2026, 10, 25, 3, 30);
  AlarmList list = {AlarmAtLocal(Days(2026, 10, 25, 2, 30), kRepeatNone, QStringLiteral("in the hour that comes twice")),
                    withAfter, AlarmAtLocal(Days(2026, 10, 25, 4, 0), kRepeatNone, QStringLiteral("after"))};
  SortAlarmList(list);
  return list;
}

struct TickedCore : CoreFixture {
  explicit TickedCore(const AlarmList& alarms) {
    SetSetting(core, &TSettings::Filtr, true);
    SetSetting(core, &TSettings::FiltrValue, 1);
    SetSetting(core, &TSettings::Filtr0, true);
    SetSetting(core, &TSettings::FiltrD, true);
    SetSetting(core, &TSettings::FiltrW, true);
    SetSetting(core, &TSettings::FiltrM, true);
    core.SetAlarms(alarms);
  }
  QStringList Shown() const {
    QStringList shown;
    for (const auto& s : windows.shown)
      shown.append(QStringLiteral("%1 %2 %3").arg(int(s.kind)).arg(s.content, Format(s.alarmDate)));
    return shown;
  }
  ScriptedWindows windows{core};
  ClockTick tick{core, windows};
};

struct ScheduledDay {
  const char* name;
  AlarmList (*alarms)();
  QDateTime from;
  QDateTime to;
  bool clockShown;
  size_t leastShown;
  int mostWakes;
};

// Days of every second: the scheduler, which wakes at minutes (or, with no clock on screen, only
// at minutes with work and at a new day) and after changes, and skips the pass over the list in
// minutes without work, announces, moves, saves and logs exactly what a full tick every second
// does.
TEST(QuietMinutes, SchedulerDoesWhatATickEverySecondDoes) {
  const ScheduledDay days[] = {
      {"window shown", VariedAlarms, At(2026, 12, 14, 6, 0, 0, 1), At(2026, 12, 15, 0, 30), true, 8, 19 * 60},
      {"window hidden", VariedAlarms, At(2026, 12, 14, 6, 0, 0, 1), At(2026, 12, 15, 0, 30), false, 8, 60},
      {"spring forward", SpringForwardAlarms, At(2027, 3, 27, 22, 0, 0, 1), At(2027, 3, 28, 6), false, 3, 40},
      {"fall back", FallBackAlarms, At(2026, 10, 24, 22, 0, 0, 1), At(2026, 10, 25, 6), false, 4, 40},
  };
  for (const ScheduledDay& day : days) {
    SCOPED_TRACE(day.name);
    TickedCore everySecond(day.alarms());
    TickedCore scheduled(day.alarms());
    FakeWallClock timer;
    TickScheduler scheduler{scheduled.core, scheduled.tick, timer};
    timer.afterWake = [&scheduled] { scheduled.windows.AnswerOpen(); };
    scheduler.SetClockShown(day.clockShown);
    scheduled.clock.Set(day.from.addMSecs(-500));
    scheduler.Start();
    int wakes = 0;
    for (QDateTime t = day.from; t < day.to; t = t.addSecs(1)) {
      everySecond.clock.Set(t);
      everySecond.tick.TimerTimer();
      everySecond.windows.AnswerOpen();
      if (timer.armed <= t) {
        ASSERT_EQ(timer.armed, t);
        ++wakes;
        timer.Fire(scheduled.clock);
      }
      // Not only the same in the end: the same at every second.
      ASSERT_TRUE(scheduled.core.Alarms == everySecond.core.Alarms) << qPrintable(t.toString(Qt::ISODateWithMs));
    }
    EXPECT_EQ(scheduled.Shown(), everySecond.Shown());
    EXPECT_GE(everySecond.windows.shown.size(), day.leastShown);
    EXPECT_EQ(scheduled.LogLines(), everySecond.LogLines());
    EXPECT_EQ(ReadFile(scheduled.AlarmsPath()), ReadFile(everySecond.AlarmsPath()));
    EXPECT_LT(wakes, day.mostWakes);
  }
}

}  // namespace
}  // namespace chimeron
