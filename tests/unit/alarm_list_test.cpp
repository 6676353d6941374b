/*
 * Pins down the order SortAlarmList leaves behind, including what happens to dates that count as
 * equal. Lists are built from bare records through WithDates, sorted in place and read back as
 * names, so a name marks where its record ended up.
 */
#include <gtest/gtest.h>

#include "alarms/alarm_list.h"
#include "fakes.h"

namespace chimeron {
namespace {

using test::Days;

AlarmList WithDates(const std::vector<std::pair<TDateTime, const char*>>& items) {
  AlarmList list;
  for (const auto& [date, name] : items) {
    TAlarmRec rec;
    rec.AlarmDate = date;
    rec.Content = name;
    list.push_back(rec);
  }
  return list;
}

QStringList Names(const AlarmList& list) {
  QStringList names;
  for (const TAlarmRec& rec : list) names.append(QString::fromUtf8(rec.Content));
  return names;
}

TEST(SortAlarmList, SameMinuteAlarmsEndInTheExchangeOrder) {
  // 10:00 (first), 10:00 (second), 09:00 gives 09:00, then the second 10:00, then the first.
  AlarmList list = WithDates({{Days(2026, 5, 4, 10), "first"}, {Days(2026, 5, 4, 10), "second"},
                              {Days(2026, 5, 4, 9), "nine"}});
  // A stable sort would give nine, first, second. Here "nine" changes places with "first", which
  // lands at the end, and the two equal dates are then left as they stand.
  SortAlarmList(list);
  EXPECT_EQ(Names(list), QStringList({"nine", "second", "first"}));
}

TEST(SortAlarmList, OrdersByDateAndLeavesShortListsAlone) {
  AlarmList empty;
  SortAlarmList(empty);
  EXPECT_TRUE(empty.empty());
  AlarmList one = WithDates({{Days(2026, 5, 4), "only"}});
  SortAlarmList(one);
  EXPECT_EQ(Names(one), QStringList({"only"}));

  AlarmList list = WithDates({{Days(2026, 7, 1), "c"}, {Days(2026, 1, 1), "a"}, {Days(2026, 3, 1), "b"},
                              {Days(2025, 1, 1), "z"}});
  SortAlarmList(list);
  EXPECT_EQ(Names(list), QStringList({"z", "a", "b", "c"}));
}

TEST(SortAlarmList, DatesWithinAMillisecondAreEqual) {
  const TDateTime t = Days(2026, 5, 4, 10);
  // The larger date comes first in the input. Comparing raw values would swap the pair; since half
  // a millisecond counts as equal, nothing moves.
  AlarmList list = WithDates({{t + 0.5 * kOneMillisecond, "later by half a ms"}, {t, "earlier"}});
  SortAlarmList(list);
  EXPECT_EQ(Names(list), QStringList({"later by half a ms", "earlier"}));
}

}  // namespace
}  // namespace chimeron
