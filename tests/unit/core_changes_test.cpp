#include <gtest/gtest.h>

#include <concepts>
#include <functional>
#include <type_traits>

#include <QFile>
#include <QFileInfo>

#include "app/editor_commands.h"
#include "app/list_commands.h"
#include "schedule/occurrences.h"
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
    QFile::remove(AlarmsPath());
    core.SetAlarms({MakeAlarm(At(2026, 12, 14, 9), kRepeatDaily, QStringLiteral("b")),
                    MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("a"))});
    core.SetChangeListener([this](Changes changes) {
      ++told;
      heard |= changes;
    });
    told = 0;
    heard = {};
    view.refills = view.statusRefreshes = 0;
    view.trayHint.clear();
  }
  int told = 0;
  Changes heard;
};

// Each kind of change, alone or many in one batch, is followed up once: the list saved when an
// operation of the list changed it, the list, status bar and tray hint shown again, and the
// listener told what changed.
TEST_F(CoreChanges, EachKindOfChangeIsFollowedUpOncePerBatch) {
  const auto pause = [](Core& c) { c.UpdateAlarm(0, [](TAlarmRec& r) { r.Active = kFlagOff; }); };
  const struct {
    const char* name;
    std::function<void(Core&)> change;
    Changes told;
    bool saved;
    bool redrawn;
  } changes[] = {
      {"list replaced", [](Core& c) { c.SetAlarms({}); }, Change::Alarms, false, true},
      {"append",
       [](Core& c) { c.AppendAlarms({MakeAlarm(At(2026, 12, 15, 8)), MakeAlarm(At(2026, 12, 16, 8))}); },
       Change::Alarms, true, true},
      {"remove", [](Core& c) { c.RemoveAlarm(1); }, Change::Alarms, true, true},
      {"update", pause, Change::Alarms, true, true},
      {"sort", [](Core& c) { c.SortAlarms(); }, Change::Alarms, true, true},
      {"settings", [](Core& c) { c.UpdateSettings([](TSettings& s) { s.AlarmsNo = true; }); }, Change::Settings,
       false, true},
      {"editor", [](Core& c) { c.SetEditor({true, 0}); }, Change::Editor, false, true},
      {"a batch of many",
       [&pause](Core& c) {
         const CoreBatch batch(c);
         for (int i = 0; i < 50; ++i) pause(c);
         c.SortAlarms();
         c.SetEditor({false, 0});
         c.UpdateSettings([](TSettings& s) { s.AlarmsNo = false; });
       },
       Changes(Change::Alarms) | Change::Editor | Change::Settings, true, true},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.change(core);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(heard, c.told);
    EXPECT_EQ(QFileInfo::exists(AlarmsPath()), c.saved);
    if (c.saved) EXPECT_EQ(FileAlarms(), core.Alarms);
    EXPECT_EQ(view.refills, c.redrawn ? 1 : 0);
    EXPECT_EQ(view.statusRefreshes, c.redrawn ? 1 : 0);
    EXPECT_EQ(view.trayHint.isEmpty(), !c.redrawn);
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
  EXPECT_EQ(view.refills, 0);
  EXPECT_EQ(core.Alarms, before);
}

// The commands change the list in one batch: one save, one redraw, one notice, however many
// rows they touch.
TEST_F(CoreChanges, TheListCommandsAreFollowedUpOnce) {
  const struct {
    const char* name;
    std::function<void(Core&)> command;
    bool saved;
  } commands[] = {
      {"delete", [](Core& c) { DeleteSelectedAlarms(c, {1, 1}); }, true},
      {"pause", [](Core& c) { PauseSelectedAlarms(c, {0, 1}); }, true},
      {"toggle", [](Core& c) { ToggleSelectedAlarms(c, {0, 1}); }, true},
      {"skip", [](Core& c) { SkipSelectedAlarms(c, {0, 1}); }, true},
      {"add", [](Core& c) { AddRecords(c, {MakeAlarm(At(2026, 12, 20, 8)), MakeAlarm(At(2026, 12, 19, 8))}); },
       true},
      {"begin change", [](Core& c) { BeginChange(c, 0); }, false},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.command(core);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(view.refills, 1);
    EXPECT_EQ(QFileInfo::exists(AlarmsPath()), c.saved);
  }
}

}  // namespace
}  // namespace chimeron
