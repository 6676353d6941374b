// Speed of the core operations on a large alarm list.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "alarms/alarm_ids.h"
#include "alarms/alarms_file.h"
#include "app/terminal_commands.h"
#include "log/log_line.h"
#include "platform/clock.h"
#include "platform/sqlite_registry.h"
#include "platform/timerfd_wall_clock.h"
#include "platform/user_messages.h"
#include "platform/wall_clock_timer.h"
#include "quiet_core.h"
#include "schedule/announcement_windows.h"
#include "schedule/calendar.h"
#include "schedule/clock_tick.h"
#include "schedule/next_alarm_summary.h"
#include "schedule/tick_scheduler.h"
#include "state/core.h"
#include "state/main_view.h"

using namespace chimeron;
using bench::FixedClock;
using bench::NoView;
using bench::SilentMessages;

namespace {

class NoWindows final : public AnnouncementWindows {
 public:
  bool Open(int, const Announcement&, std::function<void()>, std::function<void()>) override { return false; }
  void CloseOpen() override {}
  void Rehearse(int, const Announcement&) override {}
};

// n alarms in date order, one a day from tomorrow on, with reminders and mixed repeat kinds.
AlarmList SortedAlarms(int n) {
  static const char kinds[] = {kRepeatNone, kRepeatDaily, kRepeatWeekly, kRepeatMonthly, kRepeatYearly};
  AlarmList list;
  list.reserve(std::size_t(n) + 1);
  const TDateTime start = EncodeDateTime({2026, 12, 15, 7, 30, 0, 0});
  for (int i = 0; i < n; ++i) {
    TAlarmRec rec;
    rec.AlarmDate = start + i * 0.25;
    rec.ShownDate = rec.AlarmDate;
    rec.AfterDate = rec.AlarmDate + 15 * kOneMinute;
    rec.RemindBefore = kFlagOn;
    rec.RemindAfter = kFlagOn;
    rec.RepeatKind = kinds[i % 5];
    SetContentText(rec, QStringLiteral("Alarm number %1 with a text of ordinary length").arg(i));
    list.push_back(rec);
  }
  // As the program holds them: every alarm with its id.
  GiveMissingIds(list);
  return list;
}

// A core with nothing attached, on a throwaway store.
struct BenchCore {
  FixedClock clock;
  SilentMessages messages;
  NoView view;
  std::unique_ptr<SqliteRegistry> registry = SqliteRegistry::Open(QStringLiteral(":memory:")).registry;
  Core core{clock, messages, *registry, view};
};

struct Bench {
  QTemporaryDir dir;
  QString DataDir() const { return dir.path() + QStringLiteral("/Chimeron"); }
  QString AlarmsPath() const { return DataDir() + QStringLiteral("/My Alarms.Chimeron"); }
};

void BM_LoadAlarms(benchmark::State& state) {
  Bench b;
  WriteAlarmsFile(b.AlarmsPath(), b.DataDir(), SortedAlarms(int(state.range(0))));
  for (auto _ : state) {
    AlarmList list;
    ReadAlarmsFile(b.AlarmsPath(), list);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_LoadAlarms)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SaveAlarms(benchmark::State& state) {
  Bench b;
  const AlarmList list = SortedAlarms(int(state.range(0)));
  for (auto _ : state) WriteAlarmsFile(b.AlarmsPath(), b.DataDir(), list);
}
BENCHMARK(BM_SaveAlarms)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SortAfterOneAppended(benchmark::State& state) {
  AlarmList sorted = SortedAlarms(int(state.range(0)));
  TAlarmRec added = sorted[sorted.size() / 2];
  added.AlarmDate += 1.0 / 48;
  sorted.push_back(added);
  for (auto _ : state) {
    state.PauseTiming();
    AlarmList list = sorted;
    state.ResumeTiming();
    SortAlarmList(list);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_SortAfterOneAppended)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WriteLogAtLimit(benchmark::State& state) {
  Bench b;
  BenchCore bc;
  Core& core = bc.core;
  core.Values.LogFilePath = b.dir.path() + QStringLiteral("/Chimeron.log");
  core.SetAlarms(SortedAlarms(1));
  QByteArray bytes;
  while (bytes.size() < 256 * 1024) bytes += AlarmLogLine(bc.clock.now(), kMarkAdded, core.Alarms[0]) + "\r\n";
  QFile file(core.Values.LogFilePath);
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
  file.close();
  for (auto _ : state) core.WriteLog(0, kMarkAdded);
}
BENCHMARK(BM_WriteLogAtLimit)->Unit(benchmark::kMillisecond);

void BM_TickNothingDue(benchmark::State& state) {
  BenchCore bc;
  NoWindows windows;
  bc.core.SetAlarms(SortedAlarms(int(state.range(0))));
  ClockTick tick(bc.core, windows);
  tick.TimerTimer();  // the first tick of a day also refreshes the summary
  for (auto _ : state) tick.TimerTimer();
}
BENCHMARK(BM_TickNothingDue)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The work of one idle minute, as the program does it: the scheduler's wake at the minute's start
// with nothing due, against an empty list and a large one. The program sleeps between minutes,
// so this is its whole idle cost besides the wake itself.
class SettableClock final : public Clock {
 public:
  QDateTime now() const override { return now_; }
  QDateTime now_ = QDateTime(QDate(2026, 12, 14), QTime(12, 0, 30));
};
class ManualTimer final : public WallClockTimer {
 public:
  void ArmAt(const QDateTime& when) override { armed = when; }
  QDateTime armed;
};

void BM_IdleMinute(benchmark::State& state) {
  SettableClock clock;
  SilentMessages messages;
  NoView view;
  const std::unique_ptr<SqliteRegistry> registry = SqliteRegistry::Open(QStringLiteral(":memory:")).registry;
  Core core{clock, messages, *registry, view};
  core.SetAlarms(SortedAlarms(int(state.range(0))));
  NoWindows windows;
  ClockTick tick(core, windows);
  ManualTimer timer;
  TickScheduler scheduler(core, tick, timer);
  scheduler.Start();
  clock.now_ = timer.armed;
  timer.onDue();  // the first tick of a day also refreshes the summary; the next minute is armed
  clock.now_ = timer.armed;
  for (auto _ : state) timer.onDue();
}
BENCHMARK(BM_IdleMinute)->Arg(0)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The same minute with the pass over the list that the scheduler skips: the clock tick alone.
void BM_TickWithItsPass(benchmark::State& state) {
  BenchCore bc;
  NoWindows windows;
  bc.core.SetAlarms(SortedAlarms(int(state.range(0))));
  ClockTick tick(bc.core, windows);
  tick.TimerTimer();
  for (auto _ : state) tick.TimerTimer();
}
BENCHMARK(BM_TickWithItsPass)->Arg(0)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_NextAlarmSummary(benchmark::State& state) {
  BenchCore bc;
  bc.core.SetAlarms(SortedAlarms(int(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(NextAlarmSummary(bc.core));
}
BENCHMARK(BM_NextAlarmSummary)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}

// One tick of a catch-up: paused daily alarms a year behind, each moved a day on and logged
// ("-" and "+") into a log at its limit, the list saved once.
void BM_CatchUpTick(benchmark::State& state) {
  Bench b;
  BenchCore bc;
  Core& core = bc.core;
  core.Values.DataDir = b.DataDir();
  core.Values.AlarmsFilePath = b.AlarmsPath();
  core.Values.LogFilePath = b.DataDir() + QStringLiteral("/Chimeron.log");
  AlarmList behind = SortedAlarms(int(state.range(0)));
  for (TAlarmRec& rec : behind) {
    rec.AlarmDate -= 400;
    rec.RepeatKind = kRepeatDaily;
    rec.Active = kFlagOff;
  }
  NoWindows windows;
  // With the second argument set the scheduler listens, on the program's own wall-clock timer: every
  // change of a record tells it, and it arms the timer for the next second.
  TimerfdWallClock timer;
  for (auto _ : state) {
    state.PauseTiming();
    core.SetAlarms(behind);
    ClockTick tick(core, windows);
    std::optional<TickScheduler> scheduler;
    if (state.range(1)) scheduler.emplace(core, tick, timer).Start();
    state.ResumeTiming();
    tick.TimerTimer();
  }
}
BENCHMARK(BM_CatchUpTick)->Args({5000, 0})->Args({5000, 1})->Unit(benchmark::kMillisecond)->Iterations(5);

// The answer to --list and --list --json as it leaves the running copy.
void BM_ListAnswer(benchmark::State& state) {
  BenchCore bc;
  bc.core.SetAlarms(SortedAlarms(int(state.range(0))));
  const QByteArray request = state.range(1) ? QByteArrayLiteral("LIST JSON") : QByteArrayLiteral("LIST");
  for (auto _ : state) benchmark::DoNotOptimize(EncodeAnswer(AnswerTerminalRequest(bc.core, request)));
}
BENCHMARK(BM_ListAnswer)->Args({1000000, 0})->Args({200000, 1})->Unit(benchmark::kMillisecond)->Iterations(1);
