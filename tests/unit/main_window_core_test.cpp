/*
 * Checks the commands behind the main window without a window: adding and changing an alarm,
 * deleting, pausing and skipping rows, the content history, and the text and icon of a list row.
 * The tests look at what a command leaves in the alarm list, the saved file, the log, the messages
 * and the count of redraws. The editor state ties the commands together: BeginChange marks a row
 * by its index, the next AddOrChangeAlarm writes to that row and ends the change, and meanwhile
 * pausing is refused.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "alarms/single_line.h"
#include "app/content_history.h"
#include "app/editor_commands.h"
#include "app/file_commands.h"
#include "app/list_commands.h"
#include "app/list_rows.h"
#include "fakes.h"
#include "i18n/date_format.h"
#include "schedule/occurrences.h"

namespace chimeron {
namespace {

using namespace test;

EditorFields Fields(int day, int hour, int minute, const QString& text, char repeat = kRepeatNone) {
  EditorFields f;
  f.date = QDate(2026, 12, day);
  f.time = QTime(hour, minute, 37);  // seconds are dropped
  f.content = text;
  f.repeatKind = repeat;
  return f;
}

class Editor : public ::testing::Test, public CoreFixture {
 protected:
  void SetUp() override { clock.Set(At(2026, 12, 14, 9)); }
};

// The list is ordered by date, so the second alarm moves to index 0, while the log keeps the order
// in which they were added.
TEST_F(Editor, AddSortsSavesAndLogs) {
  ASSERT_TRUE(AddOrChangeAlarm(core, Fields(20, 8, 0, "later")));
  ASSERT_TRUE(AddOrChangeAlarm(core, Fields(16, 7, 30, "sooner", kRepeatDaily)));
  ASSERT_EQ(core.Alarms.size(), 2u);
  EXPECT_EQ(ContentText(core.Alarms[0]), "sooner");
  EXPECT_EQ(Format(core.Alarms[0].AlarmDate), "2026-12-16 07:30");
  EXPECT_EQ(core.Alarms[0].Active, kFlagOn);
  EXPECT_EQ(FileAlarms(), core.Alarms);
  EXPECT_EQ(LogLines(), QStringList({"+  2026-12-20  08:00  0000000  0  later", "+  2026-12-16  07:30  0000000  D  sooner"}));
  EXPECT_EQ(view.refills, 2);
}

// The 40 and 50 minutes typed are dropped for 15 since the reminders are off, and AfterDate is
// still worked out from the stored value: 08:00 plus 15 minutes.
TEST_F(Editor, UntickedRemindersStoreFifteenMinutes) {
  EditorFields f = Fields(20, 8, 0, "x");
  f.beforeMinutes = 40;
  f.afterMinutes = 50;
  f.remindAfter = false;
  AddOrChangeAlarm(core, f);
  EXPECT_EQ(core.Alarms[0].BeforeMinutes, 15);
  EXPECT_EQ(core.Alarms[0].AfterMinutes, 15);
  EXPECT_EQ(Format(core.Alarms[0].AfterDate), "2026-12-20 08:15");
  EXPECT_EQ(core.Alarms[0].ShownDate, core.Alarms[0].AlarmDate);
}

TEST_F(Editor, SameMinuteAsksAndNoChangesNothing) {
  AddOrChangeAlarm(core, Fields(20, 8, 0, "first"));
  const QByteArray saved = ReadFile(AlarmsPath());
  messages.answer = false;
  EXPECT_FALSE(AddOrChangeAlarm(core, Fields(20, 8, 0, "second")));
  EXPECT_EQ(core.Alarms.size(), 1u);
  EXPECT_EQ(ReadFile(AlarmsPath()), saved);
  EXPECT_EQ(LogLines().size(), 1);
  EXPECT_EQ(messages.log, QStringList({"question: Alarm of the same date and time already exists.\r\nAdd alarms to list?"}));
  messages.answer = true;
  EXPECT_TRUE(AddOrChangeAlarm(core, Fields(20, 8, 0, "second")));
  EXPECT_EQ(core.Alarms.size(), 2u);
}

TEST_F(Editor, WeekdayBoxesMoveTheDateButNotTheDuplicateCheck) {
  EditorFields friday = Fields(16, 10, 0, "on friday");  // Wednesday 16 December
  // The boxes run from Monday, so the fifth is Friday and the typed Wednesday moves on two days to
  // the 18th. The second alarm, on the 16th at the same hour, finds no stored alarm in its minute
  // and raises no question.
  friday.onlyOn = {false, false, false, false, true, false, false};
  AddOrChangeAlarm(core, friday);
  EXPECT_EQ(Format(core.Alarms[0].AlarmDate), "2026-12-18 10:00");
  AddOrChangeAlarm(core, Fields(16, 10, 0, "wednesday itself"));
  EXPECT_TRUE(messages.log.isEmpty());
}

// A change is logged as a removal and an addition. With LogEvent2 off, just the + line follows,
// which makes 4 + 1 = 5 lines.
TEST_F(Editor, ChangeKeepsPauseLogsBothLinesAndSkipsItsOwnMinute) {
  AddOrChangeAlarm(core, Fields(20, 8, 0, "a"));
  AddOrChangeAlarm(core, Fields(21, 8, 0, "b"));
  core.UpdateAlarm(0, [&](TAlarmRec& r) { r.Active = kFlagOff; });
  const EditorFields loaded = BeginChange(core, 0);
  EXPECT_TRUE(core.Editor.EditMode);
  EXPECT_EQ(loaded.content, "a");
  EditorFields changed = loaded;
  changed.content = "a changed";
  EXPECT_TRUE(AddOrChangeAlarm(core, changed));  // its own minute: no question
  EXPECT_TRUE(messages.log.isEmpty());
  EXPECT_FALSE(core.Editor.EditMode);
  EXPECT_EQ(core.Alarms[0].Active, kFlagOff);
  EXPECT_EQ(LogLines().mid(2), QStringList({"-  2026-12-20  08:00  0000000  0  a", "+  2026-12-20  08:00  0000000  0  a changed"}));

  SetSetting(core, &TSettings::LogEvent2, false);
  // The first save ended the change, so the row has to be marked again; without this the next call
  // would add a new alarm.
  BeginChange(core, 0);
  changed.date = QDate(2026, 12, 21);  // onto the other alarm's minute
  EXPECT_TRUE(AddOrChangeAlarm(core, changed));
  EXPECT_EQ(messages.log.size(), 1);
  EXPECT_EQ(LogLines().size(), 5);
  EXPECT_TRUE(LogLines().last().startsWith("+  2026-12-21"));
}

// The import replaces the list, so the remembered index 0 would now point to "imported 1". Ending
// the change makes the next save an addition: three alarms, with the one of 20 December sorted
// before the two imported.
TEST_F(Editor, ImportDuringAChangeLeavesChangeMode) {
  AddOrChangeAlarm(core, Fields(20, 8, 0, "mine"));
  CoreFixture other;
  other.core.SetAlarms({MakeAlarm(At(2026, 12, 24, 18), kRepeatNone, QStringLiteral("imported 1")),
                        MakeAlarm(At(2026, 12, 25, 18), kRepeatNone, QStringLiteral("imported 2"))});
  other.core.SaveAlarms();
  BeginChange(core, 0);
  ImportAlarms(core, other.AlarmsPath());
  EXPECT_FALSE(core.Editor.EditMode);
  AddOrChangeAlarm(core, Fields(20, 8, 0, "mine, changed"));  // now an add, not a write into "imported 1"
  EXPECT_EQ(core.Alarms.size(), 3u);
  EXPECT_EQ(ContentText(core.Alarms[1]), "imported 1");
}

// Index 5 in a list of one makes the save fail with a message; the typed alarm is not added
// either, and the change ends, so the stale index is not used again.
TEST_F(Editor, AStaleChangeIndexNeverWritesPastTheListAndSaysSo) {
  AddOrChangeAlarm(core, Fields(20, 8, 0, "only"));
  core.SetEditor({true, 5});
  EXPECT_FALSE(AddOrChangeAlarm(core, Fields(22, 8, 0, "new")));
  EXPECT_EQ(core.Alarms.size(), 1u);
  EXPECT_FALSE(core.Editor.EditMode);
  EXPECT_EQ(messages.log, QStringList({"error: " + core.texts.Messages.TextAlarmGone}));
}

class ListCommands : public ::testing::Test, public CoreFixture {
 protected:
  void SetUp() override {
    core.SetAlarms({MakeAlarm(At(2026, 12, 14, 7), kRepeatNone, QStringLiteral("one")),
                    MakeAlarm(At(2026, 12, 15, 7), kRepeatDaily, QStringLiteral("two\r\nlines")),
                    MakeAlarm(At(2026, 12, 16, 7), kRepeatNone, QStringLiteral("three")),
                    MakeAlarm(At(2026, 12, 17, 7), kRepeatNone, QStringLiteral("four"))});
  }
};

// Going from the last row to the first keeps the remaining indexes valid: removing row 0 first
// would shift rows 2 and 3. The log shows that order.
TEST_F(ListCommands, DeleteLogsTheLastRowFirstAndKeepsTheOrder) {
  DeleteSelectedAlarms(core, {0, 2, 3});
  ASSERT_EQ(core.Alarms.size(), 1u);
  EXPECT_EQ(ContentText(core.Alarms[0]), "two\r\nlines");
  QStringList marks;
  for (const QString& line : LogLines()) marks.append(line.section("  ", -1));
  EXPECT_EQ(marks, QStringList({"four", "three", "one"}));
  EXPECT_EQ(FileAlarms(), core.Alarms);
}

TEST_F(ListCommands, PauseResumeAndToggle) {
  core.UpdateAlarm(1, [&](TAlarmRec& r) { r.Active = kFlagOff; });
  view.refills = 0;
  PauseSelectedAlarms(core, {0, 1});
  EXPECT_EQ(core.Alarms[0].Active, kFlagOff);
  EXPECT_EQ(view.refills, 1);
  PauseSelectedAlarms(core, {0, 1});  // all already paused: nothing redrawn or saved
  EXPECT_EQ(view.refills, 1);
  ToggleSelectedAlarms(core, {1, 2});
  EXPECT_EQ(core.Alarms[1].Active, kFlagOn);
  EXPECT_EQ(core.Alarms[2].Active, kFlagOff);
  ResumeSelectedAlarms(core, {0, 2});
  EXPECT_EQ(core.Alarms[0].Active, kFlagOn);
  EXPECT_EQ(core.Alarms[2].Active, kFlagOn);
  EXPECT_EQ(FileAlarms(), core.Alarms);
  EXPECT_FALSE(QFileInfo::exists(LogPath()));

  // While a row is being changed, toggling and pausing do nothing to it: either of them would have
  // turned the active row 0 off.
  core.SetEditor({true, 0});
  ToggleSelectedAlarms(core, {0});
  PauseSelectedAlarms(core, {0});
  EXPECT_EQ(core.Alarms[0].Active, kFlagOn);
}

// Pausing leaves such a byte as it is, which the untouched '2' shows; resuming or toggling writes
// kFlagOn over it.
TEST_F(ListCommands, AnyByteOtherThanOneIsPaused) {
  core.UpdateAlarm(0, [&](TAlarmRec& r) { r.Active = '\0'; });
  core.UpdateAlarm(1, [&](TAlarmRec& r) { r.Active = 'x'; });
  core.UpdateAlarm(2, [&](TAlarmRec& r) { r.Active = '2'; });
  view.refills = 0;
  PauseSelectedAlarms(core, {0, 1, 2});
  EXPECT_EQ(view.refills, 0);  // all of them are paused already
  ResumeSelectedAlarms(core, {0});
  ToggleSelectedAlarms(core, {1});
  EXPECT_EQ(core.Alarms[0].Active, kFlagOn);
  EXPECT_EQ(core.Alarms[1].Active, kFlagOn);
  EXPECT_EQ(core.Alarms[2].Active, '2');
}

TEST_F(ListCommands, CopyContentKeepsLineBreaks) {
  EXPECT_EQ(CopySelectedContents(core, {1, 2}), "two\r\nlines\r\nthree");
}

// A plain daily step would give Tuesday the 15th. The boxes allow Mondays alone, so the date goes
// on to the 21st.
TEST_F(ListCommands, SkipMondayOnlyDailyAlarmGoesToTheNextMonday) {
  TAlarmRec monday = MakeAlarm(At(2026, 12, 14, 7), kRepeatDaily);
  monday.OnlyOn = {'1', '0', '0', '0', '0', '0', '0'};
  core.SetAlarms({monday});
  SkipSelectedAlarms(core, {0});
  EXPECT_EQ(Format(core.Alarms[0].AlarmDate), "2026-12-21 07:00");
}

class History : public ::testing::Test, public CoreFixture {
 protected:
  void SetUp() override {
    core.Values.AppVersion = "2.0.0";
    SetSetting(core, &TSettings::History, true);
  }
};

// "Two" matches the stored "two" without regard to case, so it is not added, and the first
// spelling and place stay. HistoryValue limits what is loaded, and loading erases nothing: after a
// load of 3, raising it to 50 brings back all five.
TEST_F(History, NewestEntriesOnlyInFirstStoredOrder) {
  for (const char* text : {"one", "two", "three", "Two", "four", "five"}) StoreContentHistory(core, text);
  SetSetting(core, &TSettings::HistoryValue, 3);
  EXPECT_EQ(LoadContentHistory(core), QStringList({"three", "four", "five"}));
  SetSetting(core, &TSettings::HistoryValue, 50);
  EXPECT_EQ(LoadContentHistory(core), QStringList({"one", "two", "three", "four", "five"}));
}

// Loading also gives nothing while the history is off, so it has to be switched on again before
// the last check can tell that the entry was really erased.
TEST_F(History, OffStoresNothingAndClearWorksAnyway) {
  StoreContentHistory(core, "kept");
  SetSetting(core, &TSettings::History, false);
  StoreContentHistory(core, "not kept");
  EXPECT_TRUE(LoadContentHistory(core).isEmpty());
  ClearContentHistory(core);
  SetSetting(core, &TSettings::History, true);
  EXPECT_TRUE(LoadContentHistory(core).isEmpty());
}

// Being changed wins over paused and finished, but just for the row whose index the editor holds:
// row 0 gets 7 and row 1 stays at 6. The lock comes before the alarm's own state, so 10 is
// returned although the alarm is active.
TEST(ListRows, IconGroupsAndTheirOrder) {
  TSettings settings;
  EditorState editor;
  TAlarmRec rec;
  EXPECT_EQ(RowIconIndex(rec, 0, settings, editor), 0);
  rec.RepeatKind = kRepeatWeekly;
  EXPECT_EQ(RowIconIndex(rec, 0, settings, editor), 1);
  rec.AlarmDone = kFlagOn;
  rec.Active = kFlagOff;
  EXPECT_EQ(RowIconIndex(rec, 0, settings, editor), 6);  // paused and finished
  editor = {true, 0};
  EXPECT_EQ(RowIconIndex(rec, 0, settings, editor), 7);  // being changed
  EXPECT_EQ(RowIconIndex(rec, 1, settings, editor), 6);
  settings.AlarmsNo = true;
  rec.Active = kFlagOn;
  EXPECT_EQ(RowIconIndex(rec, 1, settings, editor), 10);  // locked: the all-off group
}

// What each icon shows, said in words: the repeat kind, then every state the icon stands for.
TEST(ListRows, StateInWordsForEveryIcon) {
  struct Case {
    char repeat;
    char active;
    char done;
    bool editing;
    bool locked;
    const char* expected;
  };
  // Finished comes before paused, and being changed before active. The lock takes the place of the
  // active or paused word, as the last case shows with a paused alarm.
  const Case cases[] = {
      {kRepeatNone, kFlagOn, kFlagOff, false, false, "Repeat: off, active"},
      {kRepeatDaily, kFlagOn, kFlagOff, false, false, "Repeat: daily, active"},
      {kRepeatYearly, kFlagOff, kFlagOff, false, false, "Repeat: yearly, paused"},
      {kRepeatNone, kFlagOff, kFlagOn, false, false, "Repeat: off, finished, paused"},
      {kRepeatWeekly, kFlagOn, kFlagOff, true, false, "Repeat: weekly, being changed, active"},
      {kRepeatMonthly, kFlagOff, kFlagOff, false, true, "Repeat: monthly, Lock is activated"},
  };
  for (const Case& c : cases) {
    TAlarmRec rec;
    rec.RepeatKind = c.repeat;
    rec.Active = c.active;
    rec.AlarmDone = c.done;
    TSettings settings;
    settings.AlarmsNo = c.locked;
    const EditorState editor{c.editing, 0};
    EXPECT_EQ(RowStateText(rec, 0, settings, editor, MainFormTexts()), QString::fromLatin1(c.expected));
    // Only the row being changed says so.
    EXPECT_FALSE(RowStateText(rec, 1, settings, editor, MainFormTexts()).contains(QStringLiteral("being changed")));
  }
}

TEST(ListRows, DatesInTheDaylightSavingGapAreShownAsStored) {
  // 02:15 on 29 March 2026 does not exist in Berlin's local time, yet a daily alarm lands there.
  TAlarmRec rec = MakeAlarm(At(2026, 3, 28, 2, 15), kRepeatDaily);
  rec.AlarmDate = Days(2026, 3, 29, 2, 15);
  // The expected texts are built from a date and a time apart, since the two combined as local
  // time would fall in the missing hour. 29 March 2026 is a Sunday, day 7 in Qt's count.
  EXPECT_EQ(RowText(rec, 0, MainFormTexts()), QLocale().toString(QDate(2026, 3, 29), QLocale::ShortFormat));
  EXPECT_EQ(RowText(rec, 1, MainFormTexts()), ShortTime(QTime(2, 15)));
  EXPECT_EQ(RowText(rec, 2, MainFormTexts()), QLocale().dayName(7, QLocale::LongFormat));
}

TEST(ListRows, ContentOnOneLine) {
  EXPECT_EQ(ContentToSingleLine("one\r\ntwo\nthree", true), "one two three");
  EXPECT_EQ(ContentToSingleLine("a\r\n\r\nb", true), "a  b");
  // A lone LF at the very end stays, while a CRLF there becomes a blank.
  EXPECT_EQ(ContentToSingleLine("ends\n", true), "ends\n");
  EXPECT_EQ(ContentToSingleLine("ends\r\n", true), "ends ");
  EXPECT_EQ(ContentToSingleLine("kept\r\nas is", false), "kept\r\nas is");
}

}  // namespace
}  // namespace chimeron
