#include <gtest/gtest.h>

#include <concepts>
#include <functional>
#include <type_traits>

#include "app/editor_commands.h"
#include "app/list_commands.h"
#include "fakes.h"

namespace chimeron {
namespace {

using namespace test;

// What a reader of the core could do if the list, the settings or the editor's state were
// writable from outside: each must fail to compile against Core.
template <class C>
concept CanWriteAlarmList = requires(C& c) {
  c.Alarms.push_back(TAlarmRec{});
};
template <class C>
concept CanWriteRecord = requires(C& c) {
  c.Alarms[0].Active = kFlagOff;
};
template <class C>
concept CanWriteSettings = requires(C& c) {
  c.Settings.AlarmsNo = true;
};
template <class C>
concept CanWriteEditor = requires(C& c) {
  c.Editor.EditMode = true;
};

// The same members as plain writable fields: proves that the concepts do detect writing.
struct OpenState {
  AlarmList Alarms;
  TSettings Settings;
  EditorState Editor;
};
static_assert(CanWriteAlarmList<OpenState> && CanWriteRecord<OpenState> && CanWriteSettings<OpenState> &&
              CanWriteEditor<OpenState>);
static_assert(!CanWriteAlarmList<Core> && !CanWriteRecord<Core> && !CanWriteSettings<Core> && !CanWriteEditor<Core>);

class CoreChanges : public ::testing::Test, public CoreFixture {
 protected:
  void SetUp() override {
    core.SetAlarms({MakeAlarm(At(2026, 12, 14, 9), kRepeatDaily, QStringLiteral("b")),
                    MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("a"))});
    core.SetChangeListener([this] { ++told; });
  }
  int told = 0;
};

TEST_F(CoreChanges, EveryChangeOfListSettingsOrEditorTellsTheListenerOnce) {
  const struct {
    const char* name;
    std::function<void(Core&)> change;
  } changes[] = {
      {"set", [](Core& c) { c.SetAlarms({}); }},
      {"append",
       [](Core& c) {
         c.AppendAlarms({MakeAlarm(At(2026, 12, 15, 8)), MakeAlarm(At(2026, 12, 16, 8))});
       }},
      {"remove", [](Core& c) { c.RemoveAlarm(1); }},
      {"update", [](Core& c) { c.UpdateAlarm(0, [](TAlarmRec& r) { r.Active = kFlagOff; }); }},
      {"sort", [](Core& c) { c.SortAlarms(); }},
      {"settings", [](Core& c) { c.UpdateSettings([](TSettings& s) { s.AlarmsNo = true; }); }},
      {"editor",
       [](Core& c) {
         c.SetEditor({true, 0});
       }},
  };
  for (const auto& [name, change] : changes) {
    told = 0;
    change(core);
    EXPECT_EQ(told, 1) << name;
  }
}

TEST_F(CoreChanges, SavingTellsNothingAndAnIndexOutOfRangeChangesNothing) {
  const AlarmList before = core.Alarms;
  core.SaveAlarms();
  core.SaveSortedCopy();
  core.SaveSettings();
  EXPECT_FALSE(core.UpdateAlarm(2, [](TAlarmRec& r) { r.Active = kFlagOff; }));
  EXPECT_FALSE(core.UpdateAlarm(-1, [](TAlarmRec& r) { r.Active = kFlagOff; }));
  core.RemoveAlarm(2);
  EXPECT_EQ(told, 0);
  EXPECT_EQ(core.Alarms, before);
}

TEST_F(CoreChanges, TheListCommandsTellTheListenerOfWhatTheyChange) {
  const struct {
    const char* name;
    std::function<void(Core&)> command;
  } commands[] = {
      {"delete", [](Core& c) { DeleteSelectedAlarms(c, {1}); }},
      {"pause", [](Core& c) { PauseSelectedAlarms(c, {0}); }},
      {"toggle",
       [](Core& c) {
         ToggleSelectedAlarms(c, {0, 1});
       }},
      {"begin change", [](Core& c) { BeginChange(c, 0); }},
  };
  for (const auto& [name, command] : commands) {
    SetUp();
    told = 0;
    command(core);
    EXPECT_GE(told, 1) << name;
  }
}

}  // namespace
}  // namespace chimeron
