#pragma once

#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <memory>

#include "fakes.h"
#include "platform/sqlite_registry.h"
#include "ui/main/main_form.h"

namespace chimeron::test {

// A throwaway home with its settings store and fake services, and the real main window over it.
struct MainFormFixture {
  MainFormFixture() {
    qputenv("XDG_DATA_HOME", home.path().toUtf8() + "/data");
    store = SqliteRegistry::Open(home.path() + "/registry.sqlite3").registry;
  }

  // The offscreen platform has no tray: the form is told there is one, so it stays hidden.
  std::unique_ptr<TMainForm> MakeForm() {
    const Services services{clock, messages, *store, shell, audio, players, screenSaver};
    auto form = std::make_unique<TMainForm>(services, ProgramDir());
    form->tray().AssumeAvailable(true);
    return form;
  }

  QString ProgramDir() const { return home.path() + "/program"; }

  // A created main window over alarms with the given texts, a day apart from 15 December on.
  std::unique_ptr<TMainForm> StartedForm(const QStringList& texts = {}) {
    auto form = MakeForm();
    form->FormCreate();
    form->BuildWidgets();
    for (int i = 0; i < texts.size(); ++i)
      form->core().AppendAlarms({MakeAlarm(At(2026, 12, 15 + i, 9), kRepeatNone, texts[i])});
    form->RefillAlarmList();
    return form;
  }

  static void Select(TMainForm& form, const std::vector<int>& rows) {
    QItemSelectionModel* selection = form.ListView->selectionModel();
    selection->clearSelection();
    for (const int row : rows)
      selection->select(form.ListView->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->setCurrentIndex(form.ListView->model()->index(rows.front(), 0), QItemSelectionModel::NoUpdate);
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
