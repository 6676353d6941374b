// Speed of the main window with a large alarm list, on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

#include "app/editor_commands.h"
#include "fakes.h"
#include "main_window_parts.h"
#include "program/program.h"
#include "test_environment.h"

using namespace chimeron;
using namespace chimeron::test;

namespace {

struct Window {
  explicit Window(int alarms) {
    const Services services{clock, messages, *fixture.registry, shell, audio, players, screenSaver};
    program = std::make_unique<Program>(services, fixture.dir_.path());
    program->Start();
    Core& core = program->core();
    core.Values.AlarmsFilePath = fixture.AlarmsPath();
    for (int i = 0; i < alarms; ++i)
      core.AppendAlarms({MakeAlarm(At(2026, 12, 15).addSecs(60 * 17 * i), i % 2 ? kRepeatDaily : kRepeatNone,
                                   QStringLiteral("Alarm number %1 with a text of ordinary length").arg(i))});
    program->window().resize(900, 700);
    program->window().show();
    program->RefillAlarmList();
    QApplication::processEvents();
  }
  CoreFixture fixture;
  FakeClock clock;
  RecordingMessages messages;
  RecordingShell shell;
  RecordingAudio audio;
  FakePlayers players;
  CountingScreenSaver screenSaver;
  std::unique_ptr<Program> program;
};

// The rows rebuilt and the visible ones painted.
void BM_RefillAlarmList(benchmark::State& state) {
  Window w(int(state.range(0)));
  for (auto _ : state) {
    w.program->RefillAlarmList();
    ListOf(w.program->window())->viewport()->repaint();
  }
}
BENCHMARK(BM_RefillAlarmList)->Arg(10000)->Unit(benchmark::kMillisecond);

// One alarm added through the editor's operation: sort, save, redraw.
void BM_AddAlarm(benchmark::State& state) {
  Window w(int(state.range(0)));
  EditorFields fields;
  fields.date = QDate(2027, 1, 3);
  fields.time = QTime(7, 0);
  fields.content = QStringLiteral("added");
  for (auto _ : state) {
    AddOrChangeAlarm(w.program->core(), fields);
    ListOf(w.program->window())->viewport()->repaint();
    state.PauseTiming();
    w.program->core().RemoveAlarm(int(w.program->core().Alarms.size()) - 1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddAlarm)->Arg(10000)->Unit(benchmark::kMillisecond);

// One page of scrolling, painted.
void BM_ScrollPage(benchmark::State& state) {
  Window w(int(state.range(0)));
  QScrollBar* bar = ListOf(w.program->window())->verticalScrollBar();
  int value = 0;
  for (auto _ : state) {
    value = (value + bar->pageStep()) % std::max(1, bar->maximum());
    bar->setValue(value);
    ListOf(w.program->window())->viewport()->repaint();
  }
}
BENCHMARK(BM_ScrollPage)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir home;
  IsolateTestEnvironment(home);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
