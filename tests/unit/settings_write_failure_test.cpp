/*
 * Checks what the user is told when registry writes fail: one error for a run of failures, another
 * after a write has worked again, and none inside a write batch until it ends. A second Core is
 * built on a registry wrapper that can refuse writes, but shares the clock, messages and view of
 * the fixture. The tests flip the wrapper's flag, write, and count the error texts in the shared
 * message log.
 */
#include <gtest/gtest.h>

#include "app/content_history.h"
#include "app/window_placement.h"
#include "fakes.h"

namespace chimeron {
namespace {

using namespace test;

// The real store, except that every write fails while full is set, as on a full disk.
class FillableRegistry final : public Registry {
 public:
  explicit FillableRegistry(Registry& store) : store_(store) {}
  bool KeyExists(const QString& key) const override { return store_.KeyExists(key); }
  QStringList Keys() const override { return store_.Keys(); }
  std::vector<RegValue> ReadValues(const QString& key) const override { return store_.ReadValues(key); }
  bool WriteValues(const QString& key, const std::vector<RegValue>& values) override {
    // The flag is tested first, so a refused write never reaches the store and the values already
    // there stay readable.
    return !full && store_.WriteValues(key, values);
  }
  bool DeleteValue(const QString& key, const QString& name) override { return !full && store_.DeleteValue(key, name); }
  bool DeleteKey(const QString& key) override { return !full && store_.DeleteKey(key); }

  bool full = false;

 private:
  Registry& store_;
};

class SettingsWriteFailure : public ::testing::Test {
 protected:
  SettingsWriteFailure() : store(*fixture.registry), core(fixture.clock, fixture.messages, store, fixture.view) {
    core.Values = fixture.core.Values;
  }

  // Every kind of settings write the program makes: options, content history, window placement.
  void WriteEverything() {
    core.SaveSettings();
    StoreContentHistory(core, QStringLiteral("call home"));
    WriteWindowPlacement(core.registry, core.Values.AppVersion, {0, QRect(10, 20, 600, 400), true});
  }

  int ErrorsShown() const { return int(fixture.messages.log.count("error: " + core.texts.Messages.TextWriteFileError)); }

  // The order of these three matters: store wraps the fixture's registry and core is built on
  // store, so each needs the one before it. Destruction runs the other way round.
  CoreFixture fixture;
  FillableRegistry store;
  Core core;
};

TEST_F(SettingsWriteFailure, IsToldOnceUntilAWriteSucceedsAgain) {
  SetSetting(core, &TSettings::History, true);
  WriteEverything();
  EXPECT_EQ(ErrorsShown(), 0);

  store.full = true;
  WriteEverything();
  WriteEverything();
  EXPECT_EQ(ErrorsShown(), 1) << "however many writes fail, the user hears of it once";

  store.full = false;
  // One write that works ends the run of failures, so the next failed write raises the count from
  // 1 to 2.
  EXPECT_TRUE(core.SaveSettings());
  store.full = true;
  StoreContentHistory(core, QStringLiteral("again"));
  EXPECT_EQ(ErrorsShown(), 2) << "a failure after a successful write is new news";
  EXPECT_FALSE(core.SaveSettings()) << "the caller still learns that nothing was written";
}

TEST_F(SettingsWriteFailure, DuringAClockTickIsToldAtItsEndTogetherWithTheAlarmsFile) {
  // The alarms file lives below a plain file, so it cannot be written either.
  WriteFile(fixture.dir_.path() + QStringLiteral("/blocker"), "x");
  core.Values.AlarmsFilePath = fixture.dir_.path() + QStringLiteral("/blocker/My Alarms.Chimeron");
  core.SetAlarms({MakeAlarm(At(2026, 5, 4, 10))});
  store.full = true;
  // Two different targets fail inside the batch, the registry and the alarms file. The caller of
  // SaveAlarms learns of it at once, while the user gets one shared message from EndWriteBatch.
  core.BeginWriteBatch();
  core.SaveSettings();
  EXPECT_FALSE(core.SaveAlarms());
  EXPECT_EQ(ErrorsShown(), 0) << "no box while an alarm window may be opening";
  core.EndWriteBatch();
  EXPECT_EQ(ErrorsShown(), 1);
}

}  // namespace
}  // namespace chimeron
