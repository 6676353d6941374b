/*
 * Exercises how an alarm moves from one occurrence to the next: a single step, the skip of a
 * coming alarm, the skip of selected rows, and the text that names the next date. The tests put
 * records into the core, set the clock where the result depends on it, and read the records back,
 * some with the log and the alarm file as further witnesses. A step goes one whole period first
 * and then on to an allowed weekday. An alarm with no later occurrence is marked done and keeps
 * its date.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLocale>
#include <array>
#include <limits>

#include "fakes.h"
#include "schedule/calendar.h"
#include "schedule/occurrences.h"

namespace chimeron {
namespace {

using namespace test;

class Occurrences : public ::testing::Test, public CoreFixture {
 protected:
  const TAlarmRec& Only() { return core.Alarms.at(0); }
  // The first alarm as a window of this kind announces it.
  Announcement Announced(AnnouncementKind kind) { return {Only().Id, kind, Only()}; }
};

// Weekdays run from Monday, and all zeros means no restriction. The monthly row from 1 June goes
// to 1 July, a Wednesday, and on to Monday the 6th; the next step starts from there, reaches 6
// August and ends on Monday the 10th. A day cut to fit a short month is not restored either: 31
// January gives 28 February and then 28 March.
TEST_F(Occurrences, AdvanceMovesOnePeriodThenToAnAllowedWeekday) {
  const struct {
    char kind;
    const char* onlyOn;
    QDateTime start;
    const char* first;
    const char* second;
  } cases[] = {
      {'D', "1111100", At(2026, 12, 18, 7), "2026-12-21 07:00", "2026-12-22 07:00"},  // Friday to Monday
      {'W', "0010000", At(2026, 12, 14, 8), "2026-12-23 08:00", "2026-12-30 08:00"},  // Monday to Wednesday
      {'M', "1000000", At(2026, 6, 1, 9), "2026-07-06 09:00", "2026-08-10 09:00"},    // the day drifts
      {'M', "0000000", At(2027, 1, 31, 9), "2027-02-28 09:00", "2027-03-28 09:00"},
      {'Y', "0000000", At(2024, 2, 29, 6), "2025-02-28 06:00", "2026-02-28 06:00"},
  };
  for (const auto& c : cases) {
    TAlarmRec rec = MakeAlarm(c.start, c.kind);
    std::copy_n(c.onlyOn, 7, rec.OnlyOn.begin());
    core.SetAlarms({rec});
    AdvanceOccurrence(core, 0);
    EXPECT_EQ(Format(Only().AlarmDate), c.first);
    AdvanceOccurrence(core, 0);
    EXPECT_EQ(Format(Only().AlarmDate), c.second);
    // This step moves the alarm date alone; the after-reminder and the shown date keep their
    // values, unlike in SkipComingAlarm below.
    EXPECT_EQ(Only().AfterDate, rec.AfterDate);
    EXPECT_EQ(Only().ShownDate, rec.ShownDate);
  }
}

TEST_F(Occurrences, AdvanceLogsTheOldAndTheNewOccurrence) {
  core.SetAlarms({MakeAlarm(At(2026, 12, 18, 7), kRepeatDaily, QStringLiteral("gym"))});
  AdvanceOccurrence(core, 0);
  EXPECT_EQ(LogLines(), QStringList({"-  2026-12-18  07:00  0000000  D  gym", "+  2026-12-19  07:00  0000000  D  gym"}));

  // With LogEvent2 off the old occurrence is not logged, so the next step adds its "+" line only:
  // 2 + 1 = 3.
  SetSetting(core, &TSettings::LogEvent2, false);
  AdvanceOccurrence(core, 0);
  EXPECT_EQ(LogLines().size(), 3);
  EXPECT_TRUE(LogLines().last().startsWith("+  2026-12-20"));
}

TEST_F(Occurrences, SkipComingAlarmFromABeforeReminderClampsMonthsAndMovesTheAfterReminder) {
  TAlarmRec rec = MakeAlarm(At(2027, 1, 31, 9), kRepeatMonthly);
  rec.RemindBefore = rec.BeforeDone = kFlagOn;
  rec.SyncShownDate = kFlagOn;
  rec.AfterDate = Days(2027, 1, 31, 9, 15);
  core.SetAlarms({rec});
  clock.Set(At(2027, 1, 31, 8, 45));

  SkipComingAlarm(core, 0);

  EXPECT_EQ(Format(Only().AlarmDate), "2027-02-28 09:00");
  // The after-reminder keeps its 15 minutes behind the alarm, measured from the clamped 28
  // February.
  EXPECT_EQ(Format(Only().AfterDate), "2027-02-28 09:15");
  EXPECT_EQ(Only().ShownDate, Only().AlarmDate);
  EXPECT_EQ(Only().BeforeDone, kFlagOff);
  EXPECT_EQ(Only().SyncShownDate, kFlagOff);
  EXPECT_EQ(LogLines().size(), 2);
}

TEST_F(Occurrences, SkipComingAlarmEndsAfterNowOnAnAllowedDay) {
  TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 9), kRepeatDaily);  // several days behind
  rec.OnlyOn = {'1', '0', '0', '0', '0', '0', '0'};
  core.SetAlarms({rec});
  clock.Set(At(2026, 12, 17, 8, 45));
  SkipComingAlarm(core, 0);
  // Thursday 17 December 09:00 lies after the clock but is not a Monday, so the walk goes on to
  // the 21st.
  EXPECT_EQ(Format(Only().AlarmDate), "2026-12-21 09:00");
}

TEST_F(Occurrences, SkipComingAlarmOfAOneTimeAlarmFinishesIt) {
  core.SetAlarms({MakeAlarm(At(2026, 12, 14, 9))});
  SkipComingAlarm(core, 0);
  EXPECT_EQ(Only().AlarmDone, kFlagOn);
  // No date moved, so no log line is written and the log file is not even created.
  EXPECT_FALSE(QFileInfo::exists(LogPath()));
}

TEST_F(Occurrences, SkipSelectedMovesOnePeriodEvenWhenStillLate) {
  TAlarmRec late = MakeAlarm(At(2026, 12, 11, 7), kRepeatDaily, QStringLiteral("late"));
  late.RemindBefore = late.BeforeDone = kFlagOn;
  core.SetAlarms({late, MakeAlarm(At(2026, 12, 20, 7), kRepeatNone, QStringLiteral("once")),
                  MakeAlarm(At(2026, 12, 21, 7), kRepeatWeekly, QStringLiteral("untouched"))});
  clock.Set(At(2026, 12, 14, 12));
  view.refills = 0;

  SkipSelectedAlarms(core, {0, 1});

  // One day on from 11 December, although that is still before the clock's 14 December: this skip
  // does not catch up as SkipComingAlarm does.
  EXPECT_EQ(Format(core.Alarms[0].AlarmDate), "2026-12-12 07:00");
  EXPECT_EQ(core.Alarms[0].BeforeDone, kFlagOff);
  EXPECT_EQ(core.Alarms[1].AlarmDone, kFlagOn);
  EXPECT_EQ(Format(core.Alarms[2].AlarmDate), "2026-12-21 07:00");
  EXPECT_EQ(FileAlarms(), core.Alarms);
  // Both lines belong to the daily alarm; finishing the one-time alarm logs nothing.
  EXPECT_EQ(LogLines().size(), 2);
  EXPECT_EQ(view.refills, 1);
  EXPECT_FALSE(view.trayHint.isEmpty());
}

TEST_F(Occurrences, SkipSelectedDoesNothingWhileEditingOrWithoutSelection) {
  core.SetAlarms({MakeAlarm(At(2026, 12, 11, 7), kRepeatDaily)});
  core.SetEditor({true, 0});
  // Reset after change mode began, so that only what follows is counted.
  view.refills = 0;
  SkipSelectedAlarms(core, {0});
  core.SetEditor({false, 0});
  SkipSelectedAlarms(core, {});
  EXPECT_EQ(Format(Only().AlarmDate), "2026-12-11 07:00");
  EXPECT_EQ(view.refills, 1);  // the end of change mode, nothing else
}

TEST_F(Occurrences, NextAlarmText) {
  const auto longDate = [](int y, int m, int d) { return QLocale().toString(QDate(y, m, d), QLocale::LongFormat); };

  // During the alarm of a weekly alarm: next week.
  core.SetAlarms({MakeAlarm(At(2026, 12, 14, 9), kRepeatWeekly)});
  clock.Set(At(2026, 12, 14, 9));
  EXPECT_EQ(NextAlarmText(core, Announced(AnnouncementKind::Alarm)), longDate(2026, 12, 21));

  // During its after-reminder the alarm has already moved on: still next week, not the week after.
  core.UpdateAlarm(0, [](TAlarmRec& rec) { rec.AlarmDate = Days(2026, 12, 21, 9); });
  clock.Set(At(2026, 12, 14, 9, 15));
  EXPECT_EQ(NextAlarmText(core, Announced(AnnouncementKind::After)), longDate(2026, 12, 21));

  core.SetAlarms({MakeAlarm(At(2026, 12, 14, 9))});
  EXPECT_TRUE(NextAlarmText(core, Announced(AnnouncementKind::Alarm)).isEmpty());
}

TEST_F(Occurrences, WalksEndAtTheEndOfTheCalendar) {
  // 31 December 9999 is a Friday: no later day exists, so no Monday is left either.
  const std::array<char, 7> mondays = {'1', '0', '0', '0', '0', '0', '0'};
  // The second row has no weekday limit at all and still ends, as no day follows 31 December 9999.
  const struct {
    char kind;
    std::array<char, 7> onlyOn;
  } cases[] = {{'D', mondays}, {'D', {'0', '0', '0', '0', '0', '0', '0'}}, {'W', mondays}, {'M', mondays}, {'Y', mondays}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    TAlarmRec last = MakeAlarm(At(9999, 12, 31, 10), c.kind, QStringLiteral("last"));
    last.OnlyOn = c.onlyOn;
    last.RemindBefore = kFlagOn;
    core.SetAlarms({last});

    AdvanceOccurrence(core, 0);  // the tick after the window, a catch-up, the Skip command
    EXPECT_EQ(Only().AlarmDone, kFlagOn);
    EXPECT_EQ(Only().AlarmDate, last.AlarmDate);

    // Put back because the step above marked the alarm done.
    core.SetAlarms({last});
    clock.Set(At(9999, 12, 31, 9, 45));
    EXPECT_TRUE(NextAlarmText(core, Announced(AnnouncementKind::Before)).isEmpty());
    SkipComingAlarm(core, 0);  // "Do not show alarm"
    EXPECT_EQ(Only().AlarmDone, kFlagOn);
    EXPECT_EQ(Only().AlarmDate, last.AlarmDate);
    EXPECT_EQ(Only().AfterDate, last.AfterDate);

    core.SetAlarms({last});
    EXPECT_TRUE(NextAlarmText(core, Announced(AnnouncementKind::After)).isEmpty());
  }
  const TDateTime friday = Days(9999, 12, 31, 10);
  // With no Monday left, the date comes back unchanged.
  EXPECT_EQ(FirstAllowedDate(friday, {true, false, false, false, false, false, false}), friday);
  // From Wednesday the 29th the walk may still reach Friday the 31st: the last day itself counts.
  EXPECT_EQ(Format(FirstAllowedDate(Days(9999, 12, 29, 10), {false, false, false, false, true, false, false})),
            "9999-12-31 10:00");
}

TEST_F(Occurrences, SkipLeavesARecordWithAnUnusableDateAsItIs) {
  // Each date field is spoiled in turn. Infinity equals itself, so the whole record can be
  // compared afterwards, which a NaN would prevent.
  for (TDateTime TAlarmRec::*date : {&TAlarmRec::AlarmDate, &TAlarmRec::AfterDate, &TAlarmRec::ShownDate}) {
    TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 7), kRepeatDaily);
    rec.*date = std::numeric_limits<double>::infinity();
    core.SetAlarms({rec});
    SkipSelectedAlarms(core, {0});
    EXPECT_EQ(Only(), rec);
  }
  EXPECT_FALSE(QFileInfo::exists(LogPath()));
}

TEST_F(Occurrences, WalksFromLongAgoKeepTheTimeOfDay) {
  // A date before 30 December 1899 keeps its time of day as a fraction below the day count, so
  // moving it by days must not simply add to the number.
  TAlarmRec old = MakeAlarm(At(1899, 12, 27, 10), kRepeatDaily);
  old.AfterDate = Days(1899, 12, 27, 10, 15);
  core.SetAlarms({old});
  clock.Set(At(2026, 12, 17, 8, 45));
  // 10:00 is still ahead of the clock's 08:45, so the clock's own day is the next one.
  EXPECT_EQ(NextAlarmText(core, Announced(AnnouncementKind::Before)),
            QLocale().toString(QDate(2026, 12, 17), QLocale::LongFormat));
  SkipComingAlarm(core, 0);
  EXPECT_EQ(Format(Only().AlarmDate), "2026-12-17 10:00");
  EXPECT_EQ(Format(Only().AfterDate), "2026-12-17 10:15");

  core.SetAlarms({old});
  // The steps give 28, 29, 30 and 31 December. 10:00 on the 27th is about -3.417; adding 1 four
  // times would give 0.583, which reads as 14:00 on the 30th.
  for (int k = 0; k < 4; ++k) AdvanceOccurrence(core, 0);
  EXPECT_EQ(Format(Only().AlarmDate), "1899-12-31 10:00");
}

}  // namespace
}  // namespace chimeron
