/*
 * Checks which moment counts as the next sound announcement and when the audio output is warmed up
 * for it. The first test passes records straight to NextAnnouncementMoment. The others set the
 * clock and the alarms of the core, call Plan, and read the number of recorded warm-up calls and
 * the planned wait in milliseconds, where -1 means that nothing is planned.
 */
#include "schedule/sound_warm_up.h"

#include <gtest/gtest.h>

#include "fakes.h"

namespace chimeron {
namespace {

using namespace test;

TAlarmRec Alarm(TDateTime when) {
  TAlarmRec rec;
  rec.AlarmDate = when;
  return rec;
}

TEST(NextAnnouncement, TakesTheEarliestComingAlarmOrReminderThatCanStillBeAnnounced) {
  const TDateTime now = Days(2026, 3, 2, 8, 0);
  const TDateTime at9 = Days(2026, 3, 2, 9, 0);
  // Starts from a plain 9:00 alarm and applies one change, so a case differs from the plain alarm
  // just in the fields it sets.
  const auto with = [&](auto change) {
    TAlarmRec rec = Alarm(at9);
    change(rec);
    return rec;
  };
  TSettings settings;
  const struct {
    const char* name;
    TAlarmRec rec;
    // Empty when nothing is left to announce. An alarm at exactly now counts as passed, a reminder
    // 20 minutes before 9:00 gives 8:40, and a finished alarm can still have its later reminder at
    // 9:01.
    std::optional<TDateTime> next;
  } cases[] = {
      {"alarm", Alarm(at9), at9},
      {"alarm passed", Alarm(now - kOneMinute), std::nullopt},
      {"alarm at this very moment", Alarm(now), std::nullopt},
      {"paused", with([](TAlarmRec& r) { r.Active = kFlagOff; }), std::nullopt},
      {"one-time alarm done", with([](TAlarmRec& r) { r.AlarmDone = kFlagOn; }), std::nullopt},
      {"reminder before", with([](TAlarmRec& r) { r.RemindBefore = kFlagOn; r.BeforeMinutes = 20; }),
       at9 - 20 * kOneMinute},
      {"reminder before done", with([](TAlarmRec& r) { r.RemindBefore = kFlagOn; r.BeforeDone = kFlagOn; }), at9},
      {"reminder after of a finished alarm",
       with([&](TAlarmRec& r) { r.AlarmDone = kFlagOn; r.RemindAfter = kFlagOn; r.AfterDate = at9 + kOneMinute; }),
       at9 + kOneMinute},
      {"reminder after before its alarm",
       with([&](TAlarmRec& r) { r.RemindAfter = kFlagOn; r.AfterDate = now + kOneMinute; }), now + kOneMinute},
      {"date not a number", Alarm(std::nan("")), std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<TDateTime> next = NextAnnouncementMoment({c.rec}, settings, now);
    EXPECT_EQ(next.has_value(), c.next.has_value()) << c.name;
    // The check above does not stop the test, so both values must be present before they are read.
    if (next && c.next) {
      EXPECT_DOUBLE_EQ(*next, *c.next) << c.name;
    }
  }

  // The earliest moment comes from the middle of the list: 8:30 from the reminder, against 9:00
  // and 8:50 from the alarms. PreAlarmsNo removes the reminder and leaves 8:50, and AlarmsNo then
  // removes the rest.
  const AlarmList list = {Alarm(at9), with([](TAlarmRec& r) { r.RemindBefore = kFlagOn; r.BeforeMinutes = 30; }),
                          Alarm(at9 - 10 * kOneMinute)};
  EXPECT_DOUBLE_EQ(NextAnnouncementMoment(list, settings, now).value(), at9 - 30 * kOneMinute);
  settings.PreAlarmsNo = true;
  EXPECT_DOUBLE_EQ(NextAnnouncementMoment(list, settings, now).value(), at9 - 10 * kOneMinute);
  settings.AlarmsNo = true;
  EXPECT_FALSE(NextAnnouncementMoment(list, settings, now));
}

class WarmUp : public ::testing::Test, public CoreFixture {
 protected:
  void SetUp() override { clock.Set(At(2026, 3, 2, 8, 59, 50)); }
  int WarmUps() const { return int(audio.calls.count(QStringLiteral("warm up"))); }

  RecordingAudio audio;
  SoundWarmUp warmUp{core, audio};
};

TEST_F(WarmUp, AnAlarmFewSecondsAwayWarmsAtOnceAndOnlyOnce) {
  core.Alarms = {Alarm(Days(2026, 3, 2, 9, 0)), Alarm(Days(2026, 3, 2, 10, 0))};
  // Four seconds before 9:00 is inside the five-second lead, so Plan warms up now. The 10:00 alarm
  // is 3604 seconds away, which gives a wait of 3599 seconds, just under the one-hour limit.
  clock.Set(At(2026, 3, 2, 8, 59, 56));
  warmUp.Plan();
  EXPECT_EQ(WarmUps(), 1);
  // The next look is for the alarm an hour later, five seconds before it.
  EXPECT_EQ(warmUp.PlannedWaitMs(), 3600 * 1000 + 4000 - 5000);
  // At 8:59:58 the same alarm is still ahead, and a second Plan must not warm up for it again.
  clock.Advance(2000);
  warmUp.Plan();
  EXPECT_EQ(WarmUps(), 1);
}

TEST_F(WarmUp, AFarAlarmIsLookedForAgainFiveSecondsAheadOrWithinTheHour) {
  core.Alarms = {Alarm(Days(2026, 3, 2, 9, 0))};
  warmUp.Plan();
  EXPECT_EQ(WarmUps(), 0);
  // Ten seconds remain until 9:00, less the lead of five.
  EXPECT_EQ(warmUp.PlannedWaitMs(), 5000);
  core.Alarms = {Alarm(Days(2026, 3, 3, 9, 0))};
  warmUp.Plan();
  EXPECT_EQ(warmUp.PlannedWaitMs(), 3600 * 1000);
}

TEST_F(WarmUp, NothingIsPlannedWithoutSoundsOrAlarms) {
  warmUp.Plan();
  EXPECT_EQ(warmUp.PlannedWaitMs(), -1);
  core.Alarms = {Alarm(Days(2026, 3, 2, 9, 0))};
  // Two seconds before an alarm Plan would warm up at once, so the missing call here is due to the
  // sound setting.
  core.Settings.Sound = 0;
  clock.Set(At(2026, 3, 2, 8, 59, 58));
  warmUp.Plan();
  EXPECT_EQ(warmUp.PlannedWaitMs(), -1);
  EXPECT_EQ(WarmUps(), 0);
}

}  // namespace
}  // namespace chimeron
