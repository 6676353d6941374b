/*
 * Pins down the date arithmetic that scheduling rests on: cutting to the minute, stepping by
 * periods, the weekday filter, wall-clock days and values that are no dates. Results are compared
 * as formatted text or with SameMoment, because exact equality of doubles would be too strict. The
 * tests share no state and need no order.
 */
#include <gtest/gtest.h>

#include "fakes.h"
#include "schedule/calendar.h"

#include <cmath>
#include <limits>

namespace chimeron {
namespace {

using test::Days;
using test::Format;

TEST(Calendar, MinuteAndDayCuts) {
  // One millisecond before the next minute shows that the cut drops the seconds and does not round
  // up to 13:48.
  const TDateTime t = FromQDateTime(test::At(2026, 7, 14, 13, 47, 59, 999));
  EXPECT_EQ(Format(TruncToMinute(t)), "2026-07-14 13:47");
  EXPECT_TRUE(SameMoment(TruncToMinute(t), Days(2026, 7, 14, 13, 47)));
  // SameMoment and IsBefore must agree on one tolerance: 0.9 ms apart is the same moment and not
  // before, 1.1 ms apart is before.
  EXPECT_TRUE(SameMoment(t, t + 0.9 * kOneMillisecond));
  EXPECT_FALSE(SameMoment(t, t + 1.1 * kOneMillisecond));
  EXPECT_TRUE(IsBefore(t, t + 1.1 * kOneMillisecond));
  EXPECT_FALSE(IsBefore(t, t + 0.9 * kOneMillisecond));
}

TEST(Calendar, AddPeriodClampsMonthEndsAndStaysClamped) {
  const struct {
    char kind;
    TDateTime from;
    int n;
    const char* to;
  } cases[] = {
      {'D', Days(2026, 12, 31, 23, 59), 1, "2027-01-01 23:59"},
      {'W', Days(2026, 2, 26, 8), 1, "2026-03-05 08:00"},
      {'W', Days(2026, 3, 5, 8), -1, "2026-02-26 08:00"},
      {'M', Days(2026, 1, 31, 9), 1, "2026-02-28 09:00"},
      {'M', Days(2026, 2, 28, 9), 1, "2026-03-28 09:00"},  // no return to the 31st
      {'M', Days(2024, 1, 31, 9), 1, "2024-02-29 09:00"},
      {'M', Days(2026, 12, 15, 9), 1, "2027-01-15 09:00"},
      {'M', Days(2026, 3, 31, 9), -1, "2026-02-28 09:00"},
      {'Y', Days(2024, 2, 29, 6), 1, "2025-02-28 06:00"},
      {'Y', Days(2027, 2, 28, 6), 1, "2028-02-28 06:00"},  // clamped stays clamped in a leap year
      {'Y', Days(2025, 2, 28, 6), -1, "2024-02-28 06:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(AddPeriod(c.kind, c.from, c.n)), c.to) << c.kind << " " << c.to;
}

TEST(Calendar, WeekdayFilter) {
  TAlarmRec rec;
  rec.AlarmDate = Days(2026, 12, 19, 7);  // a Saturday
  EXPECT_TRUE(IsAllowedDate(rec, rec.AlarmDate));  // all '0': no filter
  // Index 0 is Monday, so this sets Monday to Friday.
  rec.OnlyOn = {'1', '1', '1', '1', '1', '0', '0'};
  EXPECT_FALSE(IsAllowedDate(rec, rec.AlarmDate));
  EXPECT_TRUE(IsAllowedDate(rec, Days(2026, 12, 21)));   // Monday
  EXPECT_FALSE(IsAllowedDate(rec, Days(2026, 12, 20)));  // Sunday
  // A byte other than '1' sets no weekday, so seven of them read like seven '0': no filter, and
  // Saturday passes.
  rec.OnlyOn = {'x', 'x', 'x', 'x', 'x', 'x', 'x'};      // a foreign file: no weekday allowed
  EXPECT_TRUE(IsAllowedDate(rec, rec.AlarmDate));
}

TEST(Calendar, FirstAllowedDateTakesTheLowestSetWeekday) {
  const TDateTime wednesday = Days(2026, 12, 16, 10);
  //                       Mo     Tu     We     Th     Fr     Sa     Su
  EXPECT_EQ(Format(FirstAllowedDate(wednesday, {false, true, false, false, true, false, false})),
            "2026-12-22 10:00");  // the Tuesday six days later, not the nearer Friday
  // The start day is itself set and stays, although Tuesday is lower in the week.
  EXPECT_EQ(Format(FirstAllowedDate(wednesday, {false, true, true, false, true, false, false})),
            "2026-12-16 10:00");
  // With no weekday set there is nothing to look for, and the date comes back unchanged.
  EXPECT_EQ(Format(FirstAllowedDate(wednesday, {})), "2026-12-16 10:00");
  EXPECT_EQ(Format(FirstAllowedDate(wednesday, {false, false, false, false, false, false, true})),
            "2026-12-20 10:00");
}

TEST(Calendar, DayCountsAreWallClockTime) {
  // Across the spring change of daylight saving a day is still one day, at the same time.
  const TDateTime before = FromQDateTime(test::At(2026, 3, 28, 7, 0));
  EXPECT_EQ(ToQDateTime(before + 1).time(), QTime(7, 0));
  EXPECT_TRUE(SameMoment(before + 1, FromQDateTime(test::At(2026, 3, 29, 7, 0))));
  EXPECT_EQ(IsoWeekday(Days(1899, 12, 30)), 6);
  EXPECT_EQ(IsoWeekday(Days(2026, 12, 14)), 1);
}

TEST(Calendar, GarbageDatesStayDefined) {
  for (const TDateTime t : {std::nan(""), 1e300, -1e300, std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(IsUsableDate(t));
    // Converting NaN or 1e300 to an integer is undefined in C++, so decoding has to catch such
    // values before it computes a date.
    const DateTimeParts p = DecodeDateTime(t);
    EXPECT_TRUE(QDate(p.year, p.month, p.day).isValid());
  }
  EXPECT_TRUE(IsUsableDate(Days(2026, 1, 1)));
}

}  // namespace
}  // namespace chimeron
