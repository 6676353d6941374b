/*
 * Checks how the next announcement is picked and how sound and window are prepared shortly before
 * it. NextAnnouncement works from the list, the settings and a given time alone, so it is tested
 * with a table of records. Plan is driven through the test clock: within five seconds of the next
 * announcement it warms up the audio and rehearses the window, and it then works out how long to
 * wait before looking again. PlannedWaitMs gives that wait in milliseconds, or -1 when nothing is
 * to come.
 */
#include "schedule/announcement_warm_up.h"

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
  // Each case starts from a fresh 09:00 alarm and changes just the fields it is about.
  const auto with = [&](auto change) {
    TAlarmRec rec = Alarm(at9);
    change(rec);
    return rec;
  };
  TSettings settings;
  using Kind = AnnouncementKind;
  // With now at 08:00, a reminder 20 minutes before the 09:00 alarm falls at 08:40; once it is
  // done, the alarm itself is next. A reminder after still counts when its alarm is finished, and
  // one due at 08:01 comes ahead of the 09:00 alarm. An alarm exactly at now is no longer coming.
  // A date that is not a number makes every ordered comparison false, so a check for "already
  // past" would not catch it.
  const struct {
    const char* name;
    TAlarmRec rec;
    std::optional<TDateTime> next;
    Kind kind;
  } cases[] = {
      {"alarm", Alarm(at9), at9, Kind::Alarm},
      {"alarm passed", Alarm(now - kOneMinute), std::nullopt, Kind::None},
      {"alarm at this very moment", Alarm(now), std::nullopt, Kind::None},
      {"paused", with([](TAlarmRec& r) { r.Active = kFlagOff; }), std::nullopt, Kind::None},
      {"one-time alarm done", with([](TAlarmRec& r) { r.AlarmDone = kFlagOn; }), std::nullopt, Kind::None},
      {"reminder before", with([](TAlarmRec& r) { r.RemindBefore = kFlagOn; r.BeforeMinutes = 20; }),
       at9 - 20 * kOneMinute, Kind::Before},
      {"reminder before done", with([](TAlarmRec& r) { r.RemindBefore = kFlagOn; r.BeforeDone = kFlagOn; }), at9,
       Kind::Alarm},
      {"reminder after of a finished alarm",
       with([&](TAlarmRec& r) { r.AlarmDone = kFlagOn; r.RemindAfter = kFlagOn; r.AfterDate = at9 + kOneMinute; }),
       at9 + kOneMinute, Kind::After},
      {"reminder after before its alarm",
       with([&](TAlarmRec& r) { r.RemindAfter = kFlagOn; r.AfterDate = now + kOneMinute; }), now + kOneMinute,
       Kind::After},
      {"date not a number", Alarm(std::nan("")), std::nullopt, Kind::None},
  };
  for (const auto& c : cases) {
    const std::optional<ComingAnnouncement> next = NextAnnouncement({c.rec}, settings, now);
    EXPECT_EQ(next.has_value(), c.next.has_value()) << c.name;
    // The EXPECT above does not end the test on failure, so both values are checked again before
    // they are read.
    if (next && c.next) {
      EXPECT_DOUBLE_EQ(next->moment, *c.next) << c.name;
      EXPECT_EQ(next->kind, c.kind) << c.name;
      EXPECT_EQ(next->index, 0) << c.name;
    }
  }

  const AlarmList list = {Alarm(at9), with([](TAlarmRec& r) { r.RemindBefore = kFlagOn; r.BeforeMinutes = 30; }),
                          Alarm(at9 - 10 * kOneMinute)};
  // Captures the settings by reference, so each call sees the switches changed just before it.
  const auto expect = [&](TDateTime moment, int index, Kind kind) {
    const std::optional<ComingAnnouncement> next = NextAnnouncement(list, settings, now);
    ASSERT_TRUE(next);
    EXPECT_DOUBLE_EQ(next->moment, moment);
    EXPECT_EQ(next->index, index);
    EXPECT_EQ(next->kind, kind);
  };
  // The candidates are 09:00, 08:30 (the reminder at index 1) and 08:50. Switching reminders
  // before off leaves 08:50 at index 2 as the earliest; switching alarms off leaves nothing.
  expect(at9 - 30 * kOneMinute, 1, Kind::Before);
  settings.PreAlarmsNo = true;
  expect(at9 - 10 * kOneMinute, 2, Kind::Alarm);
  settings.AlarmsNo = true;
  EXPECT_FALSE(NextAnnouncement(list, settings, now));
}

class WarmUp : public ::testing::Test, public CoreFixture {
 protected:
  void SetUp() override { clock.Set(At(2026, 3, 2, 8, 59, 50)); }
  int WarmUps() const { return int(audio.calls.count(QStringLiteral("warm up"))); }

  RecordingAudio audio;
  ScriptedWindows windows{core};
  AnnouncementWarmUp warmUp{core, audio, windows};
};

TEST_F(WarmUp, AnAlarmFewSecondsAwayWarmsAtOnceAndOnlyOnce) {
  core.SetAlarms({Alarm(Days(2026, 3, 2, 9, 0)), Alarm(Days(2026, 3, 2, 10, 0))});
  clock.Set(At(2026, 3, 2, 8, 59, 56));
  warmUp.Plan();
  EXPECT_EQ(WarmUps(), 1);
  EXPECT_EQ(windows.rehearsed.size(), 1u);
  // The next look is for the alarm an hour later, five seconds before it.
  EXPECT_EQ(warmUp.PlannedWaitMs(), 3600 * 1000 + 4000 - 5000);
  // At 08:59:58 the 09:00 alarm is still ahead and within range, so Plan has to remember that it
  // was already prepared for.
  clock.Advance(2000);
  warmUp.Plan();
  EXPECT_EQ(WarmUps(), 1);
  EXPECT_EQ(windows.rehearsed.size(), 1u);
}

// The rehearsal draws the window of the announcement to come, in the chosen style.
TEST_F(WarmUp, TheComingWindowIsRehearsedWithOrWithoutSound) {
  TAlarmRec later = Alarm(Days(2026, 3, 2, 10, 0));
  SetContentText(later, QStringLiteral("later"));
  TAlarmRec soon = Alarm(Days(2026, 3, 2, 9, 1));
  SetContentText(soon, QStringLiteral("soon"));
  soon.RemindBefore = kFlagOn;
  // One minute before 09:01 is 09:00, three seconds from the clock set below. The 10:00 alarm
  // stands first in the list, so rehearsing the record at index 0 would show the wrong text.
  soon.BeforeMinutes = 1;
  core.SetAlarms({later, soon});
  SetSetting(core, &TSettings::Sound, 0);
  SetSetting(core, &TSettings::WindowStyle, 2);
  clock.Set(At(2026, 3, 2, 8, 59, 57));
  warmUp.Plan();
  ASSERT_EQ(windows.rehearsed.size(), 1u);
  EXPECT_EQ(windows.rehearsed[0].style, 2);
  EXPECT_EQ(windows.rehearsed[0].kind, AnnouncementKind::Before);
  EXPECT_EQ(windows.rehearsed[0].content, QStringLiteral("soon"));
  EXPECT_EQ(WarmUps(), 0);
  // A rehearsal must not pass for an open window, which is what this flag stands for.
  EXPECT_FALSE(core.Announcement.AnnouncementBusy);
}

// A window still open when the next announcement nears has everything at hand: nothing is drawn.
TEST_F(WarmUp, AnOpenWindowIsNotDisturbed) {
  core.SetAlarms({Alarm(Days(2026, 3, 2, 8, 59)), Alarm(Days(2026, 3, 2, 9, 0))});
  // Stands in for the window of the 08:59 alarm still being open. The sound is warmed up all the
  // same; the rehearsal alone is left out.
  core.Announcement.AnnouncementBusy = true;
  clock.Set(At(2026, 3, 2, 8, 59, 57));
  warmUp.Plan();
  EXPECT_EQ(WarmUps(), 1);
  EXPECT_TRUE(windows.rehearsed.empty());
}

TEST_F(WarmUp, AFarAlarmIsLookedForAgainFiveSecondsAheadOrWithinTheHour) {
  core.SetAlarms({Alarm(Days(2026, 3, 2, 9, 0))});
  warmUp.Plan();
  EXPECT_EQ(WarmUps(), 0);
  // The fixture's clock stands at 08:59:50, ten seconds ahead; less five of lead, five remain.
  EXPECT_EQ(warmUp.PlannedWaitMs(), 5000);
  core.SetAlarms({Alarm(Days(2026, 3, 3, 9, 0))});
  warmUp.Plan();
  // The alarm is now a day and ten seconds away, and the wait is capped at one hour.
  EXPECT_EQ(warmUp.PlannedWaitMs(), 3600 * 1000);
}

TEST_F(WarmUp, NothingIsPlannedWithoutAlarms) {
  warmUp.Plan();
  EXPECT_EQ(warmUp.PlannedWaitMs(), -1);
  core.SetAlarms({Alarm(Days(2026, 3, 2, 9, 0))});
  SetSetting(core, &TSettings::AlarmsNo, true);
  // Two seconds ahead would normally trigger the warm-up, so it is the AlarmsNo setting that holds
  // everything back.
  clock.Set(At(2026, 3, 2, 8, 59, 58));
  warmUp.Plan();
  EXPECT_EQ(warmUp.PlannedWaitMs(), -1);
  EXPECT_EQ(WarmUps(), 0);
  EXPECT_TRUE(windows.rehearsed.empty());
}

}  // namespace
}  // namespace chimeron
