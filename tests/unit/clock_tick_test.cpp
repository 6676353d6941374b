/*
 * Drives the once-a-second tick through alarms, reminders, catch-up, open windows and failed
 * writes, on a clock the tests set by hand. A tick reads the clock, moves or announces records in
 * the core, and has the changes saved, logged and redrawn; the tests then compare the scripted
 * windows, the alarm file, the log and the view's counters. Closing a window is a separate step
 * after the tick, and it is there that a repeating alarm moves on to its next date. State carries
 * over from tick to tick, so the order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "alarms/alarm_codec.h"
#include "app/announcement_answers.h"
#include "app/list_rows.h"
#include "fakes.h"
#include "schedule/clock_tick.h"
#include "schedule/next_alarm_summary.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace chimeron {
namespace {

using namespace test;

// "Delete" ticked and OK in the alarm window.
void DeleteInWindow(Core& core, Announcement& announced) { AnswerAlarmForm(core, announced, true, false, 15); }

// Joins the core fixture with scripted windows and the tick under test. The base class is built
// first, so core exists when the members below take it.
class Tick : public ::testing::Test, public CoreFixture {
 protected:
  // A tick at t; a window it opens is answered at once (with its scripted answer, if any).
  void TickAt(const QDateTime& t) {
    // The clock has to be set first, because the tick takes its time from it.
    clock.Set(t);
    tick.TimerTimer();
    // The answer comes after TimerTimer has returned, so what the closing window changes is in
    // place before the next tick.
    if (answerAtOnce) windows.AnswerOpen();
  }
  QStringList ShownContents() const {
    QStringList names;
    for (const auto& s : windows.shown) names.append(s.content);
    return names;
  }
  QStringList ShownAlarmDates() const {
    QStringList dates;
    for (const auto& s : windows.shown) dates.append(Format(s.alarmDate));
    return dates;
  }
  void AnswerAlways(const ScriptedWindows::Answer& answer, int times = 20) {
    // This replaces the list of answers and does not add to it, so a second call starts afresh.
    windows.answers.assign(std::size_t(times), answer);
  }

  // Set to false to keep a window open across several ticks; the test must then call
  // windows.AnswerOpen itself.
  bool answerAtOnce = true;
  ScriptedWindows windows{core};
  // Declared after windows because it is constructed from it; members are built in the order of
  // declaration.
  ClockTick tick{core, windows};
};

TEST_F(Tick, AlarmIsAnnouncedWithinItsMinute) {
  core.SetAlarms({MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("wake"))});
  // 100 ms before the minute nothing may open: the time is not rounded up to 07:00.
  TickAt(At(2026, 12, 14, 6, 59, 59, 900));
  EXPECT_TRUE(windows.shown.empty());
  TickAt(At(2026, 12, 14, 7, 0, 0, 400));
  ASSERT_EQ(windows.shown.size(), 1u);
  EXPECT_EQ(windows.shown[0].kind, AnnouncementKind::Alarm);
  EXPECT_EQ(windows.shown[0].style, 1);
  // Read back from the file, so the mark has been saved and is not just in memory.
  EXPECT_EQ(FileAlarms().at(0).AlarmDone, kFlagOn);
  EXPECT_FALSE(core.Announcement.AnnouncementBusy);
  EXPECT_FALSE(QFileInfo::exists(LogPath()));  // a one-time alarm marked done logs nothing
  TickAt(At(2026, 12, 14, 7, 0, 1, 400));
  EXPECT_EQ(windows.shown.size(), 1u);
}

TEST_F(Tick, LateOneTimeAlarmIsSetAsideOnlyWhenMoreThanTheFilterHoursLate) {
  SetSetting(core, &TSettings::FiltrValue, 1);
  SetSetting(core, &TSettings::Filtr0, true);
  const TAlarmRec eight = MakeAlarm(At(2026, 12, 14, 8), kRepeatNone, QStringLiteral("eight"));

  core.SetAlarms({eight});
  // The 300 ms beyond the hour do not make the alarm more than one hour late.
  TickAt(At(2026, 12, 14, 9, 0, 0, 300));  // exactly one hour late: still announced
  EXPECT_EQ(ShownContents(), QStringList({"eight"}));
  TickAt(At(2026, 12, 14, 9, 0, 1, 300));  // the tick after the window closed

  // Putting the record back clears its done mark, so the same alarm can be tried a minute later.
  core.SetAlarms({eight});
  windows.shown.clear();
  TickAt(At(2026, 12, 14, 9, 1));  // more than an hour late: finished without a window
  EXPECT_TRUE(windows.shown.empty());
  EXPECT_EQ(FileAlarms().at(0).AlarmDone, kFlagOn);
}

TEST_F(Tick, MondayDailyAlarmIsCaughtUpOnThursdayOnePeriodPerTick) {
  core.SetAlarms({MakeAlarm(At(2026, 12, 14, 9), kRepeatDaily, QStringLiteral("standup"))});
  AnswerAlways(DismissWithoutReminder);

  // The record is set aside from the 14th to the 15th, and the 15th is announced at once although
  // it is two days old: the check for lateness is not repeated for the new date within the tick.
  // Closing the window then moves it to the 16th.
  TickAt(At(2026, 12, 17, 10));
  EXPECT_EQ(ShownAlarmDates(), QStringList({"2026-12-15 09:00"}));
  EXPECT_EQ(Format(FileAlarms().at(0).AlarmDate), "2026-12-16 09:00");

  // Again one date is skipped and one shown: the 16th is set aside, the 17th is an hour late and
  // rings, and its window's closing moves the record to the 18th.
  TickAt(At(2026, 12, 17, 10, 0, 1));
  EXPECT_EQ(ShownAlarmDates(), QStringList({"2026-12-15 09:00", "2026-12-17 09:00"}));
  EXPECT_EQ(Format(FileAlarms().at(0).AlarmDate), "2026-12-18 09:00");

  // The 18th is still ahead, so the catch-up ends here.
  TickAt(At(2026, 12, 17, 10, 0, 2));
  EXPECT_EQ(windows.shown.size(), 2u);
  EXPECT_EQ(LogLines(), QStringList({
                            "-  2026-12-14  09:00  0000000  D  standup",  // set aside
                            "+  2026-12-15  09:00  0000000  D  standup",
                            "-  2026-12-15  09:00  0000000  D  standup",  // after its window
                            "+  2026-12-16  09:00  0000000  D  standup",
                            "-  2026-12-16  09:00  0000000  D  standup",  // set aside
                            "+  2026-12-17  09:00  0000000  D  standup",
                            "-  2026-12-17  09:00  0000000  D  standup",  // after its window
                            "+  2026-12-18  09:00  0000000  D  standup",
                        }));
}

TEST_F(Tick, PausedAlarmFarBehindMovesOnePeriodPerTickAndIsNeverShown) {
  TAlarmRec paused = MakeAlarm(At(2026, 12, 4, 9), kRepeatDaily);
  paused.Active = kFlagOff;
  core.SetAlarms({paused});
  // Ten of the fifteen ticks move the record, from the 4th to the 14th. There it is one hour
  // behind, which is not late enough for the filter, and the last five ticks change nothing.
  for (int s = 0; s < 15; ++s) TickAt(At(2026, 12, 14, 10, 0, s));
  EXPECT_TRUE(windows.shown.empty());
  EXPECT_EQ(Format(FileAlarms().at(0).AlarmDate), "2026-12-14 09:00");
  EXPECT_EQ(LogLines().size(), 20);  // ten moves, each "-" and "+"
}

TEST_F(Tick, UnfilteredKindIsNotRewrittenEverySecond) {
  TAlarmRec paused = MakeAlarm(At(2026, 12, 4, 9), kRepeatMonthly);  // FiltrM is off
  paused.Active = kFlagOff;
  core.SetAlarms({paused});
  // Setting the alarms may redraw the list itself, so the count starts again here and covers the
  // ticks alone.
  view.refills = 0;
  for (int s = 0; s < 5; ++s) TickAt(At(2026, 12, 14, 10, 0, s));
  EXPECT_EQ(view.refills, 0);
  // The file was not there before, so its absence proves that no tick saved.
  EXPECT_FALSE(QFileInfo::exists(AlarmsPath()));
}

TEST_F(Tick, SameMinuteAlarmsAreAnnouncedOneAfterTheOther) {
  core.SetAlarms({MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("first")),
                  MakeAlarm(At(2026, 12, 14, 7), kRepeatDaily, QStringLiteral("second"))});
  TickAt(At(2026, 12, 14, 7, 0, 0, 5));
  EXPECT_EQ(ShownContents(), QStringList({"first"}));
  // The window's closing brings the next tick a second later.
  TickAt(At(2026, 12, 14, 7, 0, 1, 5));
  EXPECT_EQ(ShownContents(), QStringList({"first", "second"}));
  TickAt(At(2026, 12, 14, 7, 0, 2, 5));
  EXPECT_EQ(windows.shown.size(), 2u);
}

TEST_F(Tick, RecordDeletedInItsWindowLeavesTheOthersToBeAnnounced) {
  core.SetAlarms({MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("a")),
                  MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("b")),
                  MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("c"))});
  // Deleting "a" shifts "b" and "c" one place down in the list. The following ticks must still
  // find both, so a position remembered from before the window would not do.
  windows.answers = {DeleteInWindow};
  for (int s = 0; s < 4; ++s) TickAt(At(2026, 12, 14, 7, 0, s));
  EXPECT_EQ(ShownContents(), QStringList({"a", "b", "c"}));
  // "b" and "c" stay in the file as finished alarms; deletion alone writes a log line here,
  // marking them done does not.
  EXPECT_EQ(FileAlarms().size(), 2u);
  EXPECT_EQ(LogLines(), QStringList({"-  2026-12-14  07:00  0000000  0  a"}));
}

TEST_F(Tick, RepeatingAlarmDeletedInItsWindowIsNotMovedOn) {
  core.SetAlarms({MakeAlarm(At(2026, 12, 14, 7), kRepeatDaily, QStringLiteral("gone")),
                  MakeAlarm(At(2026, 12, 15, 7), kRepeatNone, QStringLiteral("stays"))});
  windows.answers = {DeleteInWindow};
  // Once "gone" is deleted, "stays" takes its place in the list. Closing the window must not move
  // whatever now stands there, or "stays" would end up on another date.
  TickAt(At(2026, 12, 14, 7));
  ASSERT_EQ(FileAlarms().size(), 1u);
  EXPECT_EQ(Format(FileAlarms()[0].AlarmDate), "2026-12-15 07:00");
  // One "-" line for the deletion and no "+" line, which a move would have added.
  EXPECT_EQ(LogLines().size(), 1);
}

TEST_F(Tick, UnknownRepeatKindShowsNothingAndBlocksNothing) {
  // The foreign record is an hour overdue and comes first, so it would hold up "mine" if the tick
  // stopped at it.
  TAlarmRec foreign = MakeAlarm(At(2026, 12, 14, 6), 'Q', QStringLiteral("foreign"));
  core.SetAlarms({foreign, MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("mine"))});
  TickAt(At(2026, 12, 14, 7));
  EXPECT_EQ(ShownContents(), QStringList({"mine"}));
  // Taken after the tick that announced "mine". An overdue record that cannot be moved must not
  // cause a redraw with each further tick.
  const int refills = view.refills;
  TickAt(At(2026, 12, 14, 7, 0, 1));
  TickAt(At(2026, 12, 14, 7, 0, 2));
  EXPECT_EQ(view.refills, refills);
  EXPECT_EQ(core.Alarms[0].RepeatKind, 'Q');
  EXPECT_FALSE(core.Announcement.AnnouncementBusy);
}

TEST_F(Tick, LockShowsNothing) {
  SetSetting(core, &TSettings::AlarmsNo, true);
  TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 7), kRepeatDaily);
  rec.RemindBefore = kFlagOn;
  rec.RemindAfter = kFlagOn;
  core.SetAlarms({rec});
  // A quarter of an hour before the alarm, its own minute and a quarter of an hour after it, with
  // both reminders switched on.
  for (const QTime t : {QTime(6, 45), QTime(7, 0), QTime(7, 15)}) TickAt(QDateTime(QDate(2026, 12, 14), t));
  EXPECT_TRUE(windows.shown.empty());
  EXPECT_EQ(view.trayHint, "Chimeron\nLock is activated");
}

TEST_F(Tick, WindowStyleWithoutAWindowMarksAndMovesAsIfClosedAtOnce) {
  SetSetting(core, &TSettings::WindowStyle, 3);
  core.SetAlarms({MakeAlarm(At(2026, 12, 14, 7), kRepeatDaily, QStringLiteral("daily")),
                  MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("once"))});
  // The daily alarm is marked, moved to the 15th and sorted behind "once" while the scan is under
  // way. "once" slips into place 0 as the scan goes on to place 1.
  TickAt(At(2026, 12, 14, 7));
  // The one-time alarm sorted into the place already scanned; the next tick finishes it.
  TickAt(At(2026, 12, 14, 7, 0, 1));
  EXPECT_TRUE(windows.shown.empty());
  const AlarmList saved = FileAlarms();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(ContentText(saved[0]), "once");
  EXPECT_EQ(saved[0].AlarmDone, kFlagOn);
  EXPECT_EQ(Format(saved[1].AlarmDate), "2026-12-15 07:00");
  EXPECT_FALSE(core.Announcement.AnnouncementBusy);
}

TEST_F(Tick, BeforeReminderThenAlarmThenAfterReminder) {
  TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("dentist"));
  rec.RemindBefore = kFlagOn;
  rec.BeforeMinutes = 15;
  core.SetAlarms({rec});
  // One entry for each window in turn: the before-reminder has no scripted answer, the alarm's
  // window asks for a reminder in 10 minutes, and the last one is dismissed.
  windows.answers = {nullptr, [](Core& c, Announcement& a) { SetReminder(c, a, 10); }, DismissWithoutReminder};

  // 07:00 less 15 minutes gives 06:45; the 300 ms still belong to that minute.
  TickAt(At(2026, 12, 14, 6, 45, 0, 300));
  EXPECT_EQ(FileAlarms()[0].BeforeDone, kFlagOn);
  TickAt(At(2026, 12, 14, 6, 45, 1));  // shown once only
  // The window opens 40 seconds into the minute, yet the reminder is due at 07:10:00 and not at
  // 07:10:40. The ticks at 07:09:59 and 07:10:00 below lie on either side of that edge.
  TickAt(At(2026, 12, 14, 7, 0, 40));
  // Announcing the alarm clears the mark of its before-reminder.
  EXPECT_EQ(FileAlarms()[0].BeforeDone, kFlagOff);
  EXPECT_EQ(FileAlarms()[0].AlarmDone, kFlagOn);
  TickAt(At(2026, 12, 14, 7, 9, 59));
  TickAt(At(2026, 12, 14, 7, 10));
  TickAt(At(2026, 12, 14, 7, 10, 1));

  ASSERT_EQ(windows.shown.size(), 3u);
  EXPECT_EQ(windows.shown[0].kind, AnnouncementKind::Before);
  EXPECT_EQ(windows.shown[1].kind, AnnouncementKind::Alarm);
  EXPECT_EQ(windows.shown[2].kind, AnnouncementKind::After);
  EXPECT_EQ(FileAlarms()[0].AfterDone, kFlagOn);
  // The after-reminder is used up by being shown, so the tick at 07:10:01 opened nothing.
  EXPECT_EQ(FileAlarms()[0].RemindAfter, kFlagOff);
  EXPECT_EQ(FileAlarms()[0].SyncShownDate, kFlagOn);
}

TEST_F(Tick, ReminderMinutesThatPassUnseenAreNeverShown) {
  TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 7), kRepeatNone);
  rec.RemindBefore = kFlagOn;
  core.SetAlarms({rec});
  SetSetting(core, &TSettings::PreAlarmsNo, true);
  // A before-reminder belongs to its single minute, here 06:45, which passes while reminders are
  // switched off. The later ticks at 06:46 and 06:47 find that minute gone and do not make up for
  // it.
  TickAt(At(2026, 12, 14, 6, 45));
  SetSetting(core, &TSettings::PreAlarmsNo, false);
  core.SetEditor({true, 0});
  TickAt(At(2026, 12, 14, 6, 46));
  core.SetEditor({false, 0});
  TickAt(At(2026, 12, 14, 6, 47));
  TickAt(At(2026, 12, 14, 7, 5));  // the alarm itself is due from its minute on
  ASSERT_EQ(windows.shown.size(), 1u);
  EXPECT_EQ(windows.shown[0].kind, AnnouncementKind::Alarm);
}

TEST_F(Tick, TicksDuringAnOpenWindowCheckNothing) {
  core.SetAlarms({MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("one")),
                  MakeAlarm(At(2026, 12, 14, 7, 1), kRepeatNone, QStringLiteral("two"))});
  answerAtOnce = false;
  TickAt(At(2026, 12, 14, 7));
  // With the window left open, later ticks keep the clock text running but look at no alarm, so
  // "two" has to wait although its minute has come.
  EXPECT_TRUE(tick.Announcing());
  // The window stays open into the next minute; the timer keeps ticking meanwhile.
  TickAt(At(2026, 12, 14, 7, 1, 5));
  EXPECT_EQ(view.clockText, "07:01");
  EXPECT_EQ(ShownContents(), QStringList({"one"}));
  // One millisecond past the full minute, so that a check at that time falls inside 07:02 and not
  // on its edge.
  EXPECT_EQ(tick.NextCheckDue(), At(2026, 12, 14, 7, 2, 0, 1));
  windows.AnswerOpen();
  EXPECT_FALSE(tick.Announcing());
  TickAt(At(2026, 12, 14, 7, 1, 6));
  EXPECT_EQ(ShownContents(), QStringList({"one", "two"}));
}

TEST_F(Tick, FinishedOneTimeAlarmStillGetsItsAfterReminder) {
  TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 7));
  // The done mark ends the alarm alone. Its after-reminder has a date of its own, AfterDate, and
  // is judged by that.
  rec.AlarmDone = kFlagOn;
  rec.RemindAfter = kFlagOn;
  rec.AfterDate = Days(2026, 12, 14, 7, 30);
  core.SetAlarms({rec});
  TickAt(At(2026, 12, 14, 7, 30));
  ASSERT_EQ(windows.shown.size(), 1u);
  EXPECT_EQ(windows.shown[0].kind, AnnouncementKind::After);
}

TEST_F(Tick, DaylightSavingKeepsTheWallClockTime) {
  // The next date is one calendar day on, not 24 hours on: 24 hours after 07:00 on the 28th would
  // be 08:00 by the summer clock.
  core.SetAlarms({MakeAlarm(At(2026, 3, 28, 7), kRepeatDaily)});
  TickAt(At(2026, 3, 28, 7, 0, 0, 400));
  TickAt(At(2026, 3, 29, 6, 59, 59));
  TickAt(At(2026, 3, 29, 7, 0, 0, 400));  // first day of summer time
  EXPECT_EQ(ShownAlarmDates(), QStringList({"2026-03-28 07:00", "2026-03-29 07:00"}));
  EXPECT_EQ(Format(FileAlarms()[0].AlarmDate), "2026-03-30 07:00");
}

TEST_F(Tick, DateChangeAndClockJumpsRefreshTheSummary) {
  TickAt(At(2026, 12, 14, 23, 59, 58));
  EXPECT_EQ(view.statusRefreshes, 1);  // the first tick refreshes
  TickAt(At(2026, 12, 14, 23, 59, 59));
  EXPECT_EQ(view.statusRefreshes, 1);
  TickAt(At(2026, 12, 15, 0, 0, 0));
  EXPECT_EQ(view.statusRefreshes, 2);
  TickAt(At(2026, 12, 15, 3, 0, 0));  // the clock was set forward
  EXPECT_EQ(view.statusRefreshes, 3);
  // The date differs and the clock has jumped in the same tick, yet the summary is refreshed once,
  // not twice.
  TickAt(At(2026, 12, 14, 12, 0, 0));  // and back to an earlier day: only the jump counts
  EXPECT_EQ(view.statusRefreshes, 4);
  EXPECT_EQ(view.clockText, "12:00");
}

TEST_F(Tick, CatchUpOfManyAlarmsIsSavedAndRedrawnOncePerTick) {
  TAlarmRec paused = MakeAlarm(At(2026, 12, 12, 9), kRepeatDaily);
  paused.Active = kFlagOff;
  // Enough records to show the cost: saving and redrawing with each move would give 200 refills in
  // a tick where one will do.
  core.SetAlarms(AlarmList(200, paused));
  view.refills = 0;
  TickAt(At(2026, 12, 14, 10));
  EXPECT_EQ(view.refills, 1);
  const AlarmList saved = FileAlarms();
  ASSERT_EQ(saved.size(), 200u);
  for (const TAlarmRec& rec : saved) EXPECT_EQ(Format(rec.AlarmDate), "2026-12-13 09:00");
  // 200 moves, each with a "-" and a "+" line; the log is complete although it is written in one
  // go.
  EXPECT_EQ(LogLines().size(), 400);
  TickAt(At(2026, 12, 14, 10, 0, 1));
  EXPECT_EQ(view.refills, 2);
  EXPECT_EQ(Format(FileAlarms().at(199).AlarmDate), "2026-12-14 09:00");
}

TEST_F(Tick, CatchUpWritesTheLogOncePerTickAtItsLimit) {
  // A log at its limit: written line by line, each line would read and replace the whole file.
  QByteArray old;
  // Thirteen characters and the line break make 15 bytes, and 3200 such lines make 48,000.
  for (int i = 0; i < 3200; ++i) old += "old line " + QByteArray::number(i).rightJustified(4, '0') + "\r\n";
  QDir().mkpath(DataDir());
  WriteFile(LogPath(), old);  // 48,000 bytes
  SetSetting(core, &TSettings::LogFileMaxSize, 48);
  TAlarmRec paused = MakeAlarm(At(2026, 12, 12, 9), kRepeatDaily, QStringLiteral("p"));
  paused.Active = kFlagOff;
  core.SetAlarms(AlarmList(200, paused));
  TickAt(At(2026, 12, 14, 10));
  EXPECT_EQ(view.hooks.count(QStringLiteral("log info")), 1);  // one write of the log
  const QStringList lines = QString::fromUtf8(ReadFile(LogPath())).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // Each of the 400 lines met the limit and dropped the oldest line, as one write at a time would.
  ASSERT_EQ(lines.size(), 3200);
  // 400 new lines push out the 400 oldest, numbered 0000 to 0399. The count stays at 3200,
  // although the new lines are longer than the old ones.
  EXPECT_EQ(lines.first(), "old line 0400");
  EXPECT_TRUE(lines.last().endsWith("+  2026-12-13  09:00  0000000  D  p"));
}

TEST_F(Tick, SaveThatFailedIsRetriedByTheNextTickOrTheEnd) {
  enum class Retry { NextTick, Exit };
  // Both ways out of a failed save run through the same steps, so the files and messages of the
  // first round are cleared before the second.
  for (const Retry retry : {Retry::NextTick, Retry::Exit}) {
    SCOPED_TRACE(retry == Retry::NextTick ? "next tick" : "end of the program");
    QFile::remove(AlarmsPath());
    QFile::remove(LogPath());
    messages.log.clear();
    core.SetAlarms({MakeAlarm(At(2026, 12, 14, 7), kRepeatDaily, QStringLiteral("water")),
                    MakeAlarm(At(2026, 12, 20, 7), kRepeatNone, QStringLiteral("later"))});
    // A good file has to exist first, to show that the failed writes below leave it as it was.
    core.SaveAlarms();
    AnswerAlways(DismissWithoutReminder);
    {
      // The limit holds until the end of this block; the retry below therefore finds room again.
      const FileSizeLimit full(20);  // the data folder is full
      TickAt(At(2026, 12, 14, 7));
      EXPECT_TRUE(core.HasUnsaved());
      EXPECT_TRUE(tick.LastTickChanged());  // the ticks keep coming to try again
      TickAt(At(2026, 12, 14, 7, 1));        // still full: tried, not told again
    }
    EXPECT_EQ(messages.log, QStringList({"error: Writing to file unsuccessful."}));
    // The file still has the old date, while the core has already moved the alarm to the 15th and
    // keeps the change as unsaved.
    EXPECT_EQ(Format(FileAlarms().at(0).AlarmDate), "2026-12-14 07:00");
    if (retry == Retry::NextTick)
      TickAt(At(2026, 12, 14, 7, 2));
    else
      core.SaveBeforeExit();
    EXPECT_FALSE(core.HasUnsaved());
    EXPECT_EQ(Format(FileAlarms().at(0).AlarmDate), "2026-12-15 07:00");
    // The log lines of the failed tick were held back as well. They arrive with the retry, once
    // and in order, not once for each attempt.
    EXPECT_EQ(LogLines(), QStringList({"-  2026-12-14  07:00  0000000  D  water",
                                       "+  2026-12-15  07:00  0000000  D  water"}));
    EXPECT_EQ(messages.log.size(), 1);
    // A new failure after the episode ended is told again.
    {
      const FileSizeLimit full(20);
      TickAt(At(2026, 12, 15, 7));
    }
    EXPECT_EQ(messages.log.size(), 2);
    // Run outside the limit, so that nothing unsaved is carried into the next round.
    core.SaveBeforeExit();
  }
}

TEST_F(Tick, ChangesMadeEarlierInTheTickAreOnDiskWhileAWindowIsOpen) {
  core.SetAlarms({MakeAlarm(At(2026, 12, 14, 7), kRepeatDaily, QStringLiteral("daily")),
                  MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("once"))});
  AlarmList onDiskDuringSecondWindow;
  // The second answer runs while its window is still open, so it sees the file as it would be left
  // if the program ended at that point.
  windows.answers = {nullptr, [&](Core&, Announcement&) { onDiskDuringSecondWindow = FileAlarms(); }};
  TickAt(At(2026, 12, 14, 7));
  TickAt(At(2026, 12, 14, 7, 0, 1));
  EXPECT_EQ(ShownContents(), QStringList({"daily", "once"}));
  ASSERT_EQ(onDiskDuringSecondWindow.size(), 2u);
  // Moving "daily" to the 15th sorted it behind "once", hence place 1 for the first alarm
  // announced.
  EXPECT_EQ(ContentText(onDiskDuringSecondWindow[1]), "daily");
  EXPECT_EQ(Format(onDiskDuringSecondWindow[1].AlarmDate), "2026-12-15 07:00");
  EXPECT_EQ(onDiskDuringSecondWindow[0].AlarmDone, kFlagOn);  // marked before its window opened
}

TEST_F(Tick, WriteFailureGivesOneBoxAndTicksDuringItChangeNothing) {
  core.SetAlarms({MakeAlarm(At(2026, 12, 14, 7), kRepeatDaily, QStringLiteral("due")),
                  MakeAlarm(At(2026, 12, 15, 7), kRepeatDaily, QStringLiteral("tomorrow"))});
  AnswerAlways(DismissWithoutReminder);
  // A message box lets the timer go on, so TimerTimer is entered again while the failed save is
  // still being reported. These nested ticks must neither move a record nor open a second box.
  messages.whileErrorShown = [&] {
    // The box stays up a while; the timer fires meanwhile.
    for (int s = 1; s <= 3; ++s) {
      clock.Set(At(2026, 12, 14, 7, 0, s));
      tick.TimerTimer();
    }
  };
  {
    const FileSizeLimit full(20);  // no log line and no record fits
    TickAt(At(2026, 12, 14, 7));
  }
  EXPECT_EQ(messages.log.size(), 1);
  EXPECT_EQ(windows.shown.size(), 1u);
  ASSERT_EQ(core.Alarms.size(), 2u);
  // Moved by exactly one day: a nested tick that repeated the move would have left the 16th here.
  EXPECT_EQ(Format(core.Alarms[0].AlarmDate), "2026-12-15 07:00");
  EXPECT_EQ(Format(core.Alarms[1].AlarmDate), "2026-12-15 07:00");
  EXPECT_EQ(view.clockText, "07:00");
  EXPECT_FALSE(QFileInfo::exists(LogPath()));

  // The callback sets the clock back to 07:00, so it has to go before the next ticks.
  messages.whileErrorShown = nullptr;
  TickAt(At(2026, 12, 14, 7, 0, 4));  // the disk has room again; the next change is saved
  TickAt(At(2026, 12, 15, 7));
  EXPECT_EQ(messages.log.size(), 1);
  // Both alarms were due on the 15th. One was announced and moved to the 16th, which sorts it
  // last, while the other waits for the next tick.
  EXPECT_EQ(Format(FileAlarms().at(1).AlarmDate), "2026-12-16 07:00");
}

// A single unusable date takes the whole record out of scheduling, even when its other dates are
// due. NaN also compares false with any number, so ordering by a plain "less than" would not be a
// valid sort.
TEST_F(Tick, RecordsWithDatesThatAreNotFiniteAreLeftAlone) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const auto withDates = [](char kind, const char* text, TDateTime alarm, TDateTime after, TDateTime shown) {
    TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 7), kind, QString::fromLatin1(text));
    rec.RemindBefore = rec.RemindAfter = kFlagOn;
    rec.AlarmDate = alarm;
    rec.AfterDate = after;
    rec.ShownDate = shown;
    return rec;
  };
  const TDateTime seven = Days(2026, 12, 14, 7);
  SetSetting(core, &TSettings::Filtr0, true);
  // Each record has one bad date, and its other two are due at 07:00. The last one is finite but
  // lies far outside the calendar, so a check for finite values alone would let it through.
  core.SetAlarms({withDates(kRepeatDaily, "minus infinity", -kInfinity, seven, seven),
                  withDates(kRepeatNone, "not a number", std::nan(""), seven, seven),
                  withDates(kRepeatDaily, "reminder not a number", seven, std::nan(""), seven),
                  withDates(kRepeatDaily, "shown infinity", seven, seven, kInfinity),
                  withDates(kRepeatWeekly, "before year one", -1e9, seven, seven)});
  core.SaveAlarms();
  // Taken before the ticks, to compare the file byte for byte afterwards.
  const QByteArray saved = ReadFile(AlarmsPath());
  view.refills = 0;
  AnswerAlways(DismissWithoutReminder);

  for (int s = 0; s < 5; ++s) TickAt(At(2026, 12, 14, 7, 0, s));
  TickAt(At(2026, 12, 15, 7, 0));

  EXPECT_EQ(ShownContents(), QStringList());
  EXPECT_EQ(view.refills, 0);  // nothing sorted, saved or redrawn
  EXPECT_EQ(ReadFile(AlarmsPath()), saved);
  EXPECT_FALSE(QFileInfo::exists(LogPath()));
  EXPECT_EQ(CountDueAlarms(core.Alarms, core.Now()).active, 0);
  for (const TAlarmRec& rec : core.Alarms) {
    EXPECT_EQ(RowText(rec, 0, core.texts.MainForm), core.texts.MainForm.ListViewInvalidDate);
    // Columns 1 and 2 stay empty, while the text in column 3 remains readable, so the user can
    // still tell which record it is.
    EXPECT_EQ(RowText(rec, 1, core.texts.MainForm) + RowText(rec, 2, core.texts.MainForm), QString());
    EXPECT_EQ(RowText(rec, 3, core.texts.MainForm), ContentText(rec));
  }
}

TEST_F(Tick, RecordsWithDatesThatAreNotFiniteAreSavedByteForByte) {
  // A NaN with a payload of its own, as a foreign or damaged file may hold.
  const char oddNan[8] = {'\x34', '\x12', '\0', '\0', '\0', '\0', '\xF8', '\xFF'};
  char odd[kAlarmRecSize];
  EncodeAlarmRec(MakeAlarm(At(2026, 12, 14, 6), kRepeatDaily, QStringLiteral("odd")), odd);
  // The bytes are patched in after encoding, so the pattern reaches the file exactly as given and
  // not as some other NaN.
  std::memcpy(odd + 22, oddNan, 8);
  char due[kAlarmRecSize];
  EncodeAlarmRec(MakeAlarm(At(2026, 12, 14, 7), kRepeatDaily, QStringLiteral("due")), due);
  WriteFile(AlarmsPath(), QByteArray(odd, kAlarmRecSize) + QByteArray(due, kAlarmRecSize));
  core.LoadAlarms();
  AnswerAlways(DismissWithoutReminder);

  // The record that is due forces a save of the whole list, and with it the odd record is written
  // again from memory.
  TickAt(At(2026, 12, 14, 7));

  EXPECT_EQ(ShownContents(), QStringList({"due"}));
  const QByteArray file = ReadFile(AlarmsPath());
  ASSERT_EQ(file.size(), 2 * kAlarmRecSize);
  // Where the odd record is sorted does not matter, so either half of the file may hold it; what
  // counts is that its bytes are the same.
  EXPECT_TRUE(file.left(kAlarmRecSize) == QByteArray(odd, kAlarmRecSize) ||
              file.mid(kAlarmRecSize) == QByteArray(odd, kAlarmRecSize));
}

TEST_F(Tick, AnyByteOtherThanOneCountsAsOffInTheTickTheSummaryAndTheList) {
  for (const char odd : {'\0', 'x', '2', ' '}) {
    for (char TAlarmRec::*flag : {&TAlarmRec::Active, &TAlarmRec::AlarmDone}) {
      // The same rule has opposite effects: an odd byte in Active switches the alarm off, while an
      // odd byte in AlarmDone means not done yet, so the alarm still rings.
      const bool active = flag != &TAlarmRec::Active;
      // Printed as a number, because '\0' and the blank would not show in the trace.
      SCOPED_TRACE(std::string(active ? "AlarmDone " : "Active ") + std::to_string(int(odd)));
      TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("odd"));
      rec.*flag = odd;
      core.SetAlarms({rec});
      windows.shown.clear();
      clock.Set(At(2026, 12, 14, 6));
      const DueCounts counts = CountDueAlarms(core.Alarms, core.Now());
      EXPECT_EQ(counts.active, active ? 1 : 0);
      EXPECT_EQ(counts.today, active ? 1 : 0);
      EXPECT_EQ(AnyAlarmPending(core.Alarms), active);
      EXPECT_EQ(RowIconIndex(core.Alarms[0], 0, core.Settings, core.Editor), active ? 0 : 4);

      TickAt(At(2026, 12, 14, 7));
      EXPECT_EQ(windows.shown.size(), active ? 1u : 0u);
    }
  }
}

TEST_F(Tick, FilterHoursFromTheStoreMoveNoAlarmThatIsNotLate) {
  // Taken as it is, -1 hour would move the cut at 07:00 forward to 08:00, and the alarm of 07:30
  // would count as late. The smallest 32-bit value would overflow if multiplied into minutes.
  for (const std::int32_t stored : {std::numeric_limits<std::int32_t>::min(), -1}) {
    SCOPED_TRACE(stored);
    registry->WriteValues(OptionsKey("2.0.0"), {{"FiltrValue", stored}});
    // The value goes in through LoadSettings, so the test covers the way from the store to the
    // tick and not just the tick.
    core.UpdateSettings([this](TSettings& s) { LoadSettings(*registry, "2.0.0", DefaultSettings(QString(), 0), s); });
    core.SetAlarms({MakeAlarm(At(2026, 12, 14, 7, 30), kRepeatDaily, QStringLiteral("soon"))});
    windows.shown.clear();
    for (int s = 0; s < 3; ++s) TickAt(At(2026, 12, 14, 7, 0, s));
    EXPECT_EQ(Format(core.Alarms[0].AlarmDate), "2026-12-14 07:30");
    TickAt(At(2026, 12, 14, 7, 30));
    EXPECT_EQ(ShownContents(), QStringList({"soon"}));
  }
  // Two rounds with one move each, and two lines a move; the log is not cleared in between.
  EXPECT_EQ(LogLines().size(), 4);  // each alarm moved on once, after it rang
}

}  // namespace
}  // namespace chimeron
