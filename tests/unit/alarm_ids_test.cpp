#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <set>

#include "alarms/alarm_ids.h"
#include "alarms/alarms_file.h"
#include "fakes.h"

namespace chimeron {
namespace {

using namespace test;

class AlarmIds : public ::testing::Test, public CoreFixture {
 protected:
  void SetUp() override {
    core.SetAlarms({MakeAlarm(At(2026, 5, 4, 10), kRepeatDaily, QStringLiteral("Stretch")),
                    MakeAlarm(At(2026, 5, 4, 9), kRepeatNone, QStringLiteral("Dentist")),
                    MakeAlarm(At(2026, 5, 4, 9), kRepeatNone, QStringLiteral("Dentist")),
                    MakeAlarm(At(2026, 5, 5, 7), kRepeatWeekly, QStringLiteral("Bins out"))});
  }

  QString IdsPath() const { return AlarmIdsPath(core.Values.AlarmsFilePath); }

  // The ids a start would give the alarms file's records, in file order.
  std::vector<QUuid> LoadedIds() const {
    AlarmList loaded;
    EXPECT_EQ(ReadAlarmsFile(core.Values.AlarmsFilePath, loaded), ReadResult::Loaded);
    std::vector<QUuid> ids;
    for (const TAlarmRec& rec : loaded) ids.push_back(rec.Id);
    return ids;
  }

  std::vector<QUuid> Ids() const {
    std::vector<QUuid> ids;
    for (const TAlarmRec& rec : core.Alarms) ids.push_back(rec.Id);
    return ids;
  }

  static void ExpectAllDistinct(const std::vector<QUuid>& ids) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
      EXPECT_FALSE(ids[i].isNull()) << i;
      for (std::size_t j = i + 1; j < ids.size(); ++j) EXPECT_NE(ids[i], ids[j]) << i << " " << j;
    }
  }
};

// Every alarm has an id of its own, equal alarms included, and keeps it through a sort, an edit
// that replaces the whole record, a save and a start.
TEST_F(AlarmIds, AnIdStaysWithItsAlarmThroughSortEditSaveAndStart) {
  ExpectAllDistinct(Ids());
  const QUuid stretch = core.Alarms[0].Id;
  core.SortAlarms();
  ASSERT_EQ(ContentText(core.Alarms[2]), QStringLiteral("Stretch"));
  EXPECT_EQ(core.Alarms[2].Id, stretch);
  core.UpdateAlarm(2, [](TAlarmRec& rec) { rec = MakeAlarm(At(2026, 6, 1, 8), kRepeatDaily, QStringLiteral("Stretch more")); });
  EXPECT_EQ(core.Alarms[2].Id, stretch);
  ASSERT_TRUE(core.SaveAlarms());
  EXPECT_EQ(LoadedIds(), Ids());
}

// An added alarm is a new alarm, also when it is a copy of one in the list.
TEST_F(AlarmIds, AnAddedCopyGetsAnIdOfItsOwn) {
  core.AppendAlarms({core.Alarms[0]});
  ExpectAllDistinct(Ids());
}

// A store that is missing, damaged or stale loses no alarm: every record is loaded and has an
// id of its own; what the store can still tell is kept.
TEST_F(AlarmIds, AMissingDamagedOrStaleStoreLosesNoAlarm) {
  ASSERT_TRUE(core.SaveAlarms());
  const std::vector<QUuid> saved = Ids();
  const QByteArray store = ReadFile(IdsPath());
  const struct {
    const char* what;
    QByteArray bytes;  // the store as found; null: no store at all
    bool keepsIds;
  } cases[] = {
      {"missing", QByteArray(), false},
      {"garbage", QByteArray(400, '\x5a'), false},
      {"cut short", store.left(store.size() - 5), false},
      {"whole", store, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(IdsPath());
    if (!c.bytes.isNull()) WriteFile(IdsPath(), c.bytes);
    const std::vector<QUuid> loaded = LoadedIds();
    ASSERT_EQ(loaded.size(), saved.size());
    ExpectAllDistinct(loaded);
    EXPECT_EQ(loaded == saved, c.keepsIds);
  }
}

// The alarms file changed behind the store's back (another program, an older copy): a record
// equal to one the store knows takes its id, then one with the same text (its date moved on);
// equal records take the ids of equal records one each; a record nobody knew gets a new id.
TEST_F(AlarmIds, IdsAreFoundAgainByContentWhenTheFileChangedWithoutTheStore) {
  ASSERT_TRUE(core.SaveAlarms());
  const std::vector<QUuid> saved = Ids();
  const QByteArray store = ReadFile(IdsPath());
  AlarmList changed = core.Alarms;
  std::swap(changed[0], changed[3]);                    // another order
  changed[3].AlarmDate = Days(2026, 5, 5, 10);          // "Stretch" moved on
  changed.push_back(MakeAlarm(At(2026, 7, 1, 12), kRepeatNone, QStringLiteral("New one")));
  ASSERT_TRUE(WriteAlarmsFile(core.Values.AlarmsFilePath, core.Values.DataDir, changed));
  WriteFile(IdsPath(), store);

  const std::vector<QUuid> loaded = LoadedIds();
  ASSERT_EQ(loaded.size(), 5u);
  ExpectAllDistinct(loaded);
  EXPECT_EQ(loaded[0], saved[3]);  // Bins out
  EXPECT_EQ(loaded[3], saved[0]);  // Stretch, by its text
  EXPECT_EQ((std::set<QUuid>{loaded[1], loaded[2]}), (std::set<QUuid>{saved[1], saved[2]}));  // the dentists
  EXPECT_TRUE(std::find(saved.begin(), saved.end(), loaded[4]) == saved.end());
}

// An empty list leaves no store behind.
TEST_F(AlarmIds, AnEmptyListRemovesTheStore) {
  ASSERT_TRUE(core.SaveAlarms());
  ASSERT_TRUE(QFile::exists(IdsPath()));
  core.SetAlarms({});
  ASSERT_TRUE(core.SaveAlarms());
  EXPECT_FALSE(QFile::exists(IdsPath()));
}

}  // namespace
}  // namespace chimeron
