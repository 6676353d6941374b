/*
 * Feeds random but repeatable alarms files and settings through loading, ticking, list display and
 * skipping, to show that odd data neither stops the program nor makes it slow. One generator runs
 * through all the rounds, so each round's input depends on the draws made before it. Each round
 * builds a fresh core, stores its input there first, and only then starts the measured work.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <bit>
#include <cmath>
#include <ctime>
#include <limits>
#include <random>

#include "alarms/alarm_codec.h"
#include "app/announcement_answers.h"
#include "app/list_rows.h"
#include "fakes.h"
#include "schedule/calendar.h"
#include "schedule/clock_tick.h"
#include "schedule/occurrences.h"

namespace chimeron {
namespace {

using namespace test;

constexpr int kRounds = 200;

// Inputs drawn so that the odd cases come up often: bytes beside the flag characters, dates
// that are not numbers, beyond the calendar or just around the minute ticked, extreme numbers.
class Generator {
 public:
  explicit Generator(std::uint32_t seed) : random_(seed) {}

  // Gives 0 to n - 1; n must be at least 1, or the distribution has an empty range.
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  // One draw in eight may be any byte; the rest come from the pool, where four of seven entries
  // are '0' or '1'. About half of the flags are therefore ordinary ones.
  char Flag() {
    const char pool[] = {'0', '1', '0', '1', '\0', 'x', '2'};
    return Below(8) == 0 ? char(Below(256)) : pool[Below(int(sizeof pool))];
  }

  std::int32_t Number() {
    const std::int32_t pool[] = {std::numeric_limits<std::int32_t>::min(), -1, 0, 1, 2, 3, 15, 24, 168, 169,
                                 180, 1024, std::numeric_limits<std::int32_t>::max()};
    return Below(4) == 0 ? std::int32_t(random_()) : pool[Below(int(std::size(pool)))];
  }

  TDateTime Date(TDateTime around) {
    // Half of the twelve outcomes are odd dates. The others lie up to 1000 minutes from the given
    // time or, for a third of them, up to 1000 days.
    switch (Below(12)) {
      case 0:
        return std::nan("");
      case 1:
        return Below(2) ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
      case 2:
        return Below(2) ? 1e300 : -1e300;
      case 3:
        return Days(9999, 12, 31 - Below(3), Below(24), Below(60));
      case 4:
        return Days(1, 1, 1 + Below(3), Below(24), Below(60));
      case 5:
        // Any 64-bit pattern read as a double, which can also give NaN, infinities and denormal
        // numbers.
        return std::bit_cast<double>(std::uint64_t(random_()) << 32 | random_());
      default:
        return around + (Below(2001) - 1000) * kOneMinute * (Below(3) == 0 ? 1440 : 1);
    }
  }

  TAlarmRec Alarm(TDateTime around) {
    TAlarmRec rec;
    for (char* flag : {&rec.RemindBefore, &rec.Active, &rec.RemindAfter, &rec.BeforeDone, &rec.AlarmDone,
                       &rec.AfterDone, &rec.SyncShownDate})
      *flag = Flag();
    for (char& day : rec.OnlyOn) day = Flag();
    rec.BeforeMinutes = Number();
    rec.AfterMinutes = Number();
    rec.AlarmDate = Date(around);
    // Half of these follow the alarm by 0 to 29 minutes; if the alarm's date is NaN, so is the
    // sum.
    rec.AfterDate = Below(2) ? rec.AlarmDate + kOneMinute * Below(30) : Date(around);
    rec.ShownDate = Below(2) ? rec.AlarmDate : Date(around);
    const char kinds[] = {'0', 'D', 'W', 'M', 'Y', 'd', '\0'};
    rec.RepeatKind = kinds[Below(int(sizeof kinds))];
    rec.Content = QByteArray(Below(256), '\0');
    // The bytes are arbitrary, so the text need not be valid in any encoding and may hold zero
    // bytes.
    for (char& c : rec.Content) c = char(Below(256));
    return rec;
  }

  QByteArray AlarmsFile(TDateTime around) {
    QByteArray bytes;
    const int count = Below(40);
    for (int i = 0; i < count; ++i) {
      char record[kAlarmRecSize];
      EncodeAlarmRec(Alarm(around), record);
      bytes.append(record, kAlarmRecSize);
    }
    // The + 1 allows cutting the whole file away and keeps the range valid when there are no
    // records.
    if (Below(10) == 0) bytes.chop(Below(int(bytes.size()) + 1));  // damaged: cut anywhere
    return bytes;
  }

  std::vector<RegValue> Options() {
    static const char* const names[] = {"AlarmsNo", "PreAlarmsNo", "Sound", "SoundVolume1", "Filtr",
                                        "FiltrValue", "Filtr0", "FiltrD", "FiltrW", "FiltrM", "FiltrY",
                                        "History", "HistoryValue", "Graphic", "Language", "LogEvent1",
                                        "LogEvent2", "LogFileMaxSize", "WindowStyle"};
    std::vector<RegValue> values;
    for (const char* name : names) {
      // A third of the values get text where a number may be expected, half get a number, and the
      // remaining sixth are left out of the store.
      if (Below(3) == 0) values.push_back({name, QStringLiteral("text")});
      else if (Below(4) != 0) values.push_back({name, Number()});
    }
    return values;
  }

 private:
  // Adding, removing or reordering a draw anywhere changes all the input generated after it.
  std::mt19937 random_;
};

// Processor time rather than elapsed time, so waiting for other programs does not count towards
// the limit.
double CpuSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

// Each round: a generated store and alarms file, loaded as at start-up and ticked from two
// seconds before a minute to one after it, with every announcement answered.
TEST(GeneratedInput, FilesAndStoresLoadAndTickAcrossAMinuteInUnderASecondOfCpuEach) {
  Generator generate(20261214);
  const QDateTime start = At(2026, 12, 14, 6, 59, 58);
  const TDateTime minute = Days(2026, 12, 14, 7, 0);
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    CoreFixture f;
    WriteFile(f.AlarmsPath(), generate.AlarmsFile(minute));
    ASSERT_TRUE(f.registry->WriteValues(OptionsKey("2.0.0"), generate.Options()));
    ScriptedWindows windows(f.core);
    windows.answers.assign(4000, DismissWithoutReminder);
    ClockTick tick(f.core, windows);

    // Starts after the input has been generated and written, which would otherwise count as the
    // program's time.
    const double before = CpuSeconds();
    f.core.UpdateSettings([&f](TSettings& s) { LoadSettings(*f.registry, "2.0.0", DefaultSettings(QString(), 0), s); });
    f.core.LoadAlarms();
    for (int second = 0; second < 4; ++second) {
      // The clock is set before each tick: 06:59:58, 06:59:59, 07:00:00 and 07:00:01.
      f.clock.Set(start.addSecs(second));
      tick.TimerTimer();
      windows.AnswerOpen();
    }
    // The texts are thrown away; the calls only have to return for whatever dates and bytes the
    // records hold.
    for (const TAlarmRec& rec : f.core.Alarms)
      for (int column = 0; column < 4; ++column) RowText(rec, column, f.core.texts.MainForm);
    for (const TAlarmRec& rec : f.core.Alarms) NextAlarmText(f.core, Announcement{rec.Id, AnnouncementKind::Alarm, rec});
    // A generated file may hold fewer than three alarms, so these rows can lie beyond the end of
    // the list.
    SkipSelectedAlarms(f.core, {0, 1, 2});
    const double cpu = CpuSeconds() - before;

    EXPECT_LT(cpu, 1.0);
    if (QFileInfo::exists(f.AlarmsPath())) {
      // Only the sizes are compared, since a NaN date is not equal even to itself.
      EXPECT_EQ(f.FileAlarms().size(), f.core.Alarms.size());
    }
  }
}

}  // namespace
}  // namespace chimeron
