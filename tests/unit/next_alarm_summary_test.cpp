/*
 * Fills a core with alarms under a fixed clock and checks the line that counts today's and
 * tomorrow's, or says why there is no count, along with the tray hint that repeats it below the
 * program's name.
 */
#include <gtest/gtest.h>

#include "fakes.h"
#include "schedule/next_alarm_summary.h"

namespace chimeron {
namespace {

using namespace test;

class Summary : public ::testing::Test, public CoreFixture {
 protected:
  void SetUp() override { clock.Set(At(2026, 12, 16, 8));  // a Wednesday
  }
};

TEST_F(Summary, CountsTodayAndTomorrow) {
  TAlarmRec dailyNoThursday = MakeAlarm(At(2026, 12, 16, 18), kRepeatDaily);
  // Index 0 is Monday, so the '0' at index 3 takes out Thursday 17 December, which is tomorrow
  // here.
  dailyNoThursday.OnlyOn = {'1', '1', '1', '0', '1', '1', '1'};
  TAlarmRec paused = MakeAlarm(At(2026, 12, 16, 19));
  paused.Active = kFlagOff;
  TAlarmRec finished = MakeAlarm(At(2026, 12, 17, 7));
  finished.AlarmDone = kFlagOn;
  core.SetAlarms({
      MakeAlarm(At(2026, 12, 16, 9), kRepeatDaily),    // today and tomorrow
      dailyNoThursday,                                 // today only
      MakeAlarm(At(2026, 12, 16, 20), kRepeatWeekly),  // today only
      MakeAlarm(At(2026, 12, 17, 6)),                  // tomorrow
      MakeAlarm(At(2026, 12, 15, 6), kRepeatDaily),    // yesterday: nowhere
      paused,
      finished,
  });
  EXPECT_EQ(NextAlarmSummary(core), "Today 3, Tomorrow 2");
  EXPECT_EQ(view.trayHint, "Chimeron\nToday 3, Tomorrow 2");
}

TEST_F(Summary, TextsForLockNoAlarmsAndNoActiveAlarms) {
  EXPECT_EQ(NextAlarmSummary(core), "No alarms");
  TAlarmRec paused = MakeAlarm(At(2026, 12, 16, 19));
  paused.Active = kFlagOff;
  core.SetAlarms({paused});
  EXPECT_EQ(NextAlarmSummary(core), "No active alarms");
  core.AppendAlarms({MakeAlarm(At(2026, 12, 20, 19))});
  EXPECT_EQ(NextAlarmSummary(core), "Today 0, Tomorrow 0");
  // The lock comes before the counts: the alarm of 20 December is still active, yet its 0 and 0
  // give way to the lock's text.
  SetSetting(core, &TSettings::AlarmsNo, true);
  EXPECT_EQ(NextAlarmSummary(core), "Lock is activated");
  EXPECT_EQ(view.trayHint, "Chimeron\nLock is activated");
}

}  // namespace
}  // namespace chimeron
