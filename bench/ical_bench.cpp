// Speed of reading a large calendar file, and of adding what it holds to the list.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/ical_commands.h"
#include "app/ical_import.h"
#include "platform/clock.h"
#include "platform/sqlite_registry.h"
#include "platform/user_messages.h"
#include "state/core.h"
#include "state/main_view.h"

using namespace chimeron;

namespace {

// Time stands still, so the same events count as past in each run and the figures can be compared.
class FixedClock final : public Clock {
 public:
  QDateTime now() const override { return QDateTime(QDate(2026, 12, 14), QTime(12, 0, 30)); }
};
class SilentMessages final : public UserMessages {
 public:
  void Error(const QString&) override {}
  void Notice(const QString&, const QString&) override {}
  // Both questions are answered with yes, so a command under measurement never waits for a user.
  bool Question(const QString&, const QString&) override { return true; }
  bool Confirm(const QString&, const QString&) override { return true; }
};
// Does nothing on every call, which keeps the cost of drawing out of the figures.
class NoView final : public MainView {
 public:
  void RefillAlarmList() override {}
  void RefreshStatusBar() override {}
  void SetTrayHint(const QString&) override {}
  void SetClockText(const QString&) override {}
  void LoadContentHistory() override {}
  void SetContentBoxStyle() override {}
  void ColourMinuteBoxes() override {}
  void StopSound() override {}
  void ShowLogInfo() override {}
  void ApplyTexts() override {}
  void TellInPassing(const QString&, const QString&) override {}
};

// A calendar of years of meetings as a desktop calendar writes it, to about the given size:
// mostly past one-time events in a zone of their own, every tenth a weekly series, every
// fiftieth in the future, each with a reminder and a description of a few lines.
QByteArray LargeCalendar(qsizetype bytes) {
  // The zone is defined once, and each event's DTSTART refers to it by its TZID.
  QByteArray text =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n"
      "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\n"
      "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nDTSTART:19700329T020000\r\n"
      "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\n"
      "BEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nDTSTART:19701025T030000\r\n"
      "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
  // The size is checked before each event, so the text passes the wanted size by less than one
  // event, plus the closing line.
  for (int i = 0; text.size() < bytes; ++i) {
    // Eight events share a day. Every fiftieth is moved 4800 days on: event 0 falls on 2027-02-22,
    // after the fixed clock's date. As a multiple of 50 is also one of 10, these events are weekly
    // series too.
    const QDate day = QDate(2014, 1, 1).addDays(i / 8 + (i % 50 == 0 ? 4800 : 0));
    text += "BEGIN:VEVENT\r\nUID:event-" + QByteArray::number(i) + "@bench\r\nDTSTAMP:20260101T000000Z\r\n";
    // The added 1000000 keeps the leading zero of the hour, and mid(1) drops the 1 again: i = 0
    // gives 1080000 and so "080000", i = 3 gives "110000". The hours run from 8 to 16.
    text += "DTSTART;TZID=Europe/Berlin:" + day.toString(u"yyyyMMdd").toLatin1() + "T" +
            QByteArray::number(1000000 + (8 + i % 9) * 10000).mid(1) + "\r\n";
    text += "DURATION:PT1H\r\nSUMMARY:Meeting number " + QByteArray::number(i) + " about the quarterly figures\r\n";
    // The doubled backslashes put iCalendar's own escapes for line break and comma into the text,
    // so the description stays one content line.
    text += "DESCRIPTION:Agenda:\\n1. Figures\\n2. Plans for the next quarter\\n3. Anything else\\nRoom 4.1"
            "2\\, second floor\\, bring the printed report\r\n";
    if (i % 10 == 0) text += "RRULE:FREQ=WEEKLY\r\n";
    text += "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Reminder\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\nEND:VEVENT\r\n";
  }
  return text + "END:VCALENDAR\r\n";
}

// The calendar is built before the loop, so only the reading is timed. The list of existing alarms
// is empty.
void ReadLargeCalendar(benchmark::State& state) {
  const QByteArray calendar = LargeCalendar(state.range(0) * 1024 * 1024);
  const FixedClock clock;
  std::size_t added = 0;
  for (auto _ : state) {
    const ICalImport read = ReadICalendar(calendar, clock.now(), {});
    added = read.alarms.size();
    benchmark::DoNotOptimize(added);
  }
  // The counters show the alarms found by the last pass and the real size of the text, which is
  // slightly above the argument.
  state.counters["alarms"] = double(added);
  state.counters["MB"] = double(calendar.size()) / (1024 * 1024);
}
BENCHMARK(ReadLargeCalendar)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The whole command: reading, logging each addition, sorting and saving the list.
void ImportLargeCalendar(benchmark::State& state) {
  const QByteArray calendar = LargeCalendar(state.range(0) * 1024 * 1024);
  for (auto _ : state) {
    // Each pass gets a new folder, store and core, prepared while the clock is paused. With a
    // shared core the second pass would meet the alarms of the first.
    state.PauseTiming();
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("large.ics")));
    file.open(QIODevice::WriteOnly);
    file.write(calendar);
    file.close();
    FixedClock clock;
    SilentMessages messages;
    NoView view;
    // Declared before the core, which is given a reference to it: locals are destroyed in reverse
    // order, so the store outlives the core.
    auto registry = SqliteRegistry::Open(dir.filePath(QStringLiteral("registry.sqlite3"))).registry;
    Core core(clock, messages, *registry, view);
    core.Values.DataDir = dir.filePath(QStringLiteral("Chimeron"));
    core.Values.AlarmsFilePath = core.Values.DataDir + QStringLiteral("/My Alarms.Chimeron");
    core.Values.LogFilePath = core.Values.DataDir + QStringLiteral("/Chimeron.log");
    state.ResumeTiming();
    benchmark::DoNotOptimize(ImportICalendar(core, file.fileName()).saved);
  }
}
// The argument is the size in megabytes. The fixed count replaces the library's own choice of how
// many passes to run.
BENCHMARK(ImportLargeCalendar)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  // QCoreApplication keeps a reference to argc, which therefore has to live as long as app does.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
