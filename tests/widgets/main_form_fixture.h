#pragma once

#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <memory>

#include "fakes.h"
#include "main_window_parts.h"
#include "platform/sqlite_registry.h"
#include "program/program.h"

namespace chimeron::test {

// A throwaway home with its settings store and fake services, and the real program over it.
struct MainFormFixture {
  MainFormFixture() {
    qputenv("XDG_DATA_HOME", home.path().toUtf8() + "/data");
    store = SqliteRegistry::Open(home.path() + "/registry.sqlite3").registry;
  }

  // The offscreen platform has no tray: the program is told there is one, so its window stays hidden.
  std::unique_ptr<Program> MakeProgram() {
    const Services services{clock, messages, *store, shell, audio, players, screenSaver};
    auto program = std::make_unique<Program>(services, ProgramDir());
    program->tray().AssumeAvailable(true);
    return program;
  }

  QString ProgramDir() const { return home.path() + "/program"; }

  // A started program with its main window built, over alarms with the given texts, a day apart
  // from 15 December on.
  std::unique_ptr<Program> StartedProgram(const QStringList& texts = {}) {
    auto program = MakeProgram();
    program->Start();
    program->window().BuildWidgets();
    for (int i = 0; i < texts.size(); ++i)
      program->core().AppendAlarms({MakeAlarm(At(2026, 12, 15 + i, 9), kRepeatNone, texts[i])});
    program->RefillAlarmList();
    return program;
  }

  static void Select(Program& program, const std::vector<int>& rows) {
    QItemSelectionModel* selection = ListOf(program.window())->selectionModel();
    selection->clearSelection();
    for (const int row : rows)
      selection->select(ListOf(program.window())->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->setCurrentIndex(ListOf(program.window())->model()->index(rows.front(), 0), QItemSelectionModel::NoUpdate);
  }

  QTemporaryDir home;
  std::unique_ptr<SqliteRegistry> store;
  FakeClock clock;
  RecordingMessages messages;
  RecordingShell shell;
  RecordingAudio audio;
  FakePlayers players;
  CountingScreenSaver screenSaver;
};

}  // namespace chimeron::test
