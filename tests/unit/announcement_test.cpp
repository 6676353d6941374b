/*
 * Checks the text for elapsed or remaining time and how the user's answers to an announcement
 * change the alarm list. Announce stores the record ahead of an unrelated one and fills an
 * Announcement with its id, its kind and a copy. The answer functions take that Announcement, find
 * the alarm in core by its id and change both the stored record and the window's copy. Reminders
 * are counted from the test clock, so a test that checks a due time sets the clock before it
 * answers.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "app/announcement_answers.h"
#include "fakes.h"
#include "i18n/texts.h"
#include "schedule/calendar.h"
#include "schedule/elapsed_text.h"

namespace chimeron {
namespace {

using namespace test;

TEST(ElapsedText, PassedAndRemainingTimes) {
  const AlarmFormTexts texts;
  const TDateTime shown = Days(2026, 12, 14, 7, 0);
  const auto at = [](int d, int h, int m, int s, int ms = 0) { return FromQDateTime(At(2026, 12, d, h, m, s, ms)); };
  // Days are split off first: from 07:00 on the 14th to 09:00 on the 15th is 26 hours, shown as 1
  // day and 2:00:00. Parts of a second are cut, not rounded: at 06:45:00.400 there remain 14
  // minutes and 59.6 seconds, shown as 0:14:59.
  const struct {
    TDateTime now;
    bool before;
    const char* text;
  } cases[] = {
      {at(14, 7, 5, 12), false, "Passed: 0:05:12"},
      {at(15, 9, 0, 0), false, "Passed: 1 day and 2:00:00"},
      {at(17, 9, 0, 0), false, "Passed: 3 days and 2:00:00"},
      {at(17, 7, 0, 1), false, "Passed: 3 days and 0:00:01"},
      {at(14, 6, 45, 0, 400), true, "Remains: 0:14:59"},
      {at(14, 7, 0, 0), false, "Passed: 0:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(ElapsedText(shown, c.now, c.before, texts), c.text);
}

class Answers : public ::testing::Test, public CoreFixture {
 protected:
  void Announce(const TAlarmRec& rec, AnnouncementKind kind) {
    // The second record is there to be hit by an answer that goes to the wrong place. Id and copy
    // are read back from the list, so they match what core actually stored.
    core.SetAlarms({rec, MakeAlarm(At(2026, 12, 24, 18), kRepeatNone, QStringLiteral("other"))});
    announced = {First().Id, kind, First()};
  }
  // Gives whatever stands first at the moment of the call, so after a removal it is the next
  // record. On an empty list at() throws.
  const TAlarmRec& First() { return core.Alarms.at(0); }

  Announcement announced;
};

TEST_F(Answers, DeleteRemovesTheRecordAndLogsIt) {
  Announce(MakeAlarm(At(2026, 12, 14, 10), kRepeatNone, QStringLiteral("cake")), AnnouncementKind::Alarm);
  // The first flag is the delete box, which in a reminder before the alarm means "do not show the
  // alarm"; the second is "Remind me", and the number is its minutes.
  AnswerAlarmForm(core, announced, true, false, 15);
  ASSERT_EQ(core.Alarms.size(), 1u);
  EXPECT_EQ(ContentText(First()), "other");
  EXPECT_EQ(LogLines(), QStringList({"-  2026-12-14  10:00  0000000  0  cake"}));
}

TEST_F(Answers, RemindMe720MinutesAt100040IsDueAt2200) {
  Announce(MakeAlarm(At(2026, 12, 14, 10)), AnnouncementKind::Alarm);
  // Set beforehand so that the check below proves the answer clears it; a new reminder that
  // counted as done would not be shown.
  core.UpdateAlarm(0, [](TAlarmRec& rec) { rec.AfterDone = kFlagOn; });
  // 720 minutes after 10:00:40 is 22:00:40; the due time is cut to the whole minute, 22:00.
  clock.Set(At(2026, 12, 14, 10, 0, 40));
  AnswerAlarmForm(core, announced, false, true, 720);
  EXPECT_EQ(Format(First().AfterDate), "2026-12-14 22:00");
  EXPECT_EQ(First().AfterMinutes, 720);
  EXPECT_EQ(First().RemindAfter, kFlagOn);
  EXPECT_EQ(First().AfterDone, kFlagOff);
}

TEST_F(Answers, NoReminderShowsTheOwnOccurrenceNextTime) {
  TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 10), kRepeatDaily);
  rec.RemindAfter = kFlagOn;
  Announce(rec, AnnouncementKind::After);
  AnswerAlarmForm(core, announced, false, false, 15);
  EXPECT_EQ(First().RemindAfter, kFlagOff);
  EXPECT_EQ(First().SyncShownDate, kFlagOn);
}

TEST_F(Answers, DoNotShowAlarmInABeforeReminderSkipsIt) {
  clock.Set(At(2026, 12, 14, 9, 45));
  // A one-time alarm has no later date to move to, so skipping marks it done and keeps the record.
  // The daily alarm below moves from the 14th to the 15th instead.
  Announce(MakeAlarm(At(2026, 12, 14, 10), kRepeatNone), AnnouncementKind::Before);
  AnswerAlarmForm(core, announced, true, false, 15);
  EXPECT_EQ(First().AlarmDone, kFlagOn);
  EXPECT_EQ(core.Alarms.size(), 2u);

  Announce(MakeAlarm(At(2026, 12, 14, 10), kRepeatDaily), AnnouncementKind::Before);
  AnswerAlarmForm(core, announced, false, true, 30);  // "Remind me" does not exist in a before-reminder
  EXPECT_EQ(Format(First().AlarmDate), "2026-12-14 10:00");
  AnswerAlarmForm(core, announced, true, false, 15);
  EXPECT_EQ(Format(First().AlarmDate), "2026-12-15 10:00");
}

TEST_F(Answers, CompactClicks) {
  clock.Set(At(2026, 12, 14, 10, 3, 20));
  TAlarmRec snoozed = MakeAlarm(At(2026, 12, 14, 10), kRepeatDaily);
  snoozed.RemindAfter = kFlagOn;
  Announce(snoozed, AnnouncementKind::Alarm);
  // 10:03:20 plus 25 minutes is 10:28:20, stored as 10:28. The flag tells a left click from a
  // right one.
  AnswerCompactClick(core, announced, true, 25);  // left, reminder set: armed with the shown minutes
  EXPECT_EQ(Format(First().AfterDate), "2026-12-14 10:28");
  EXPECT_EQ(First().AfterMinutes, 25);

  Announce(MakeAlarm(At(2026, 12, 14, 10), kRepeatDaily), AnnouncementKind::Alarm);
  AnswerCompactClick(core, announced, true, 25);  // left, no reminder
  EXPECT_EQ(First().SyncShownDate, kFlagOn);
  EXPECT_EQ(First().RemindAfter, kFlagOff);

  Announce(MakeAlarm(At(2026, 12, 14, 10, 15), kRepeatDaily), AnnouncementKind::Before);
  AnswerCompactClick(core, announced, true, 25);  // left in a before-reminder: nothing
  EXPECT_EQ(Format(First().AlarmDate), "2026-12-14 10:15");
  AnswerCompactClick(core, announced, false, 25);  // right: the coming alarm is skipped
  EXPECT_EQ(Format(First().AlarmDate), "2026-12-15 10:15");
  EXPECT_EQ(First().RemindAfter, kFlagOff);
  EXPECT_EQ(First().SyncShownDate, kFlagOff);
  // Skipping moves the shown date along with the alarm at once, and SyncShownDate stays off,
  // unlike after the left click without a reminder.
  EXPECT_EQ(First().ShownDate, First().AlarmDate);
}

TEST_F(Answers, SnoozeOnAndOff) {
  clock.Set(At(2026, 12, 14, 10, 0, 59));
  Announce(MakeAlarm(At(2026, 12, 14, 10)), AnnouncementKind::Alarm);
  // Counted from 10:00:59, so the 40 minutes end at 10:40:59, again cut to the minute.
  SnoozeOn(core, announced, 40);
  EXPECT_EQ(First().RemindAfter, kFlagOn);
  EXPECT_EQ(First().SyncShownDate, kFlagOff);
  EXPECT_EQ(Format(First().AfterDate), "2026-12-14 10:40");
  // Besides switching the reminder off, this marks it done and replaces the chosen 40 minutes with
  // 15.
  SnoozeOff(core, announced);
  EXPECT_EQ(First().RemindAfter, kFlagOff);
  EXPECT_EQ(First().AfterDone, kFlagOn);
  EXPECT_EQ(First().AfterMinutes, 15);
  EXPECT_EQ(First().SyncShownDate, kFlagOn);
}

TEST_F(Answers, ReachTheirAlarmWhereverItIsNowAndChangeTheWindowsCopy) {
  clock.Set(At(2026, 12, 14, 10, 1));
  Announce(MakeAlarm(At(2026, 12, 14, 10), kRepeatDaily, QStringLiteral("tea")), AnnouncementKind::Alarm);
  // Meanwhile an earlier alarm came in from the terminal, the list was sorted, and the alarm's
  // text was changed elsewhere.
  core.AppendAlarms({MakeAlarm(At(2026, 12, 14, 9), kRepeatNone, QStringLiteral("earlier"))});
  core.SortAlarms();
  // The 09:00 alarm sorts in front, so the announced one is now at index 1. An answer that went by
  // the old position would arm the wrong record.
  const int index = core.IndexOfAlarm(announced.alarmId);
  ASSERT_EQ(index, 1);
  core.UpdateAlarm(index, [](TAlarmRec& rec) { SetContentText(rec, QStringLiteral("green tea")); });

  AnswerAlarmForm(core, announced, false, true, 5);

  EXPECT_EQ(core.Alarms[0].RemindAfter, kFlagOff);
  EXPECT_EQ(ContentText(core.Alarms[1]), "green tea");
  EXPECT_EQ(Format(core.Alarms[1].AfterDate), "2026-12-14 10:06");
  EXPECT_EQ(core.Alarms[1].RemindAfter, kFlagOn);
  // The window goes on showing what it announced, with its own answer.
  EXPECT_EQ(ContentText(announced.alarm), "tea");
  EXPECT_EQ(announced.alarm.RemindAfter, kFlagOn);
}

TEST_F(Answers, AnAnswerForAnAlarmRemovedMeanwhileChangesNothing) {
  clock.Set(At(2026, 12, 14, 9, 45));
  // The answers take the Announcement by reference because they may write to the window's copy
  // even when the alarm itself is gone.
  const std::vector<std::function<void(Announcement&)>> answers = {
      [this](Announcement& a) { AnswerAlarmForm(core, a, true, false, 15); },
      [this](Announcement& a) { AnswerAlarmForm(core, a, false, true, 15); },
      [this](Announcement& a) { AnswerAlarmForm(core, a, false, false, 15); },
      [this](Announcement& a) { AnswerCompactClick(core, a, false, 15); },
      [this](Announcement& a) { SnoozeOn(core, a, 20); },
  };
  for (const AnnouncementKind kind : {AnnouncementKind::Alarm, AnnouncementKind::Before}) {
    for (const auto& answer : answers) {
      Announce(MakeAlarm(At(2026, 12, 14, 10), kRepeatDaily, QStringLiteral("gone")), kind);
      core.RemoveAlarm(0);
      // Copied after the removal. The unrelated alarm has moved up to index 0, where an answer
      // going by position would change it.
      const AlarmList left = core.Alarms;
      answer(announced);
      EXPECT_EQ(core.Alarms, left);
    }
  }
  // RemoveAlarm writes no log line itself, so a log file here would mean that a delete answer had
  // recorded a removal it did not make.
  EXPECT_FALSE(QFileInfo::exists(LogPath()));
}

}  // namespace
}  // namespace chimeron
