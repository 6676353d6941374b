#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <ctime>
#include <optional>
#include <random>

#include "app/calendar_imports.h"
#include "app/command_line.h"
#include "app/editor_commands.h"
#include "app/ical_commands.h"
#include "app/ical_export.h"
#include "app/ical_repeat.h"
#include "app/kalarm_offer.h"
#include "app/module_calendar_format.h"
#include "app/terminal_commands.h"
#include "fakes.h"
#include "schedule/calendar.h"
#include "schedule/occurrences.h"

namespace chimeron {
namespace {

using namespace test;

QString Fixture(const char* name) { return QStringLiteral(CHIMERON_TEST_DATA "/ical/") + QLatin1String(name); }

// The local zone for one test: Qt reads TZ at each conversion.
class LocalZone {
 public:
  explicit LocalZone(const char* zone) : old_(qgetenv("TZ")) { Set(zone); }
  ~LocalZone() { Set(old_.constData()); }
  LocalZone(const LocalZone&) = delete;
  LocalZone& operator=(const LocalZone&) = delete;

 private:
  static void Set(const char* zone) {
    qputenv("TZ", zone);
    tzset();
  }
  QByteArray old_;
};

EditorFields Fields(const QDateTime& when, const QString& text, char repeat = kRepeatNone) {
  EditorFields f;
  f.date = when.date();
  f.time = when.time();
  f.content = text;
  f.repeatKind = repeat;
  return f;
}

std::array<bool, 7> Days(std::initializer_list<int> isoDays) {
  std::array<bool, 7> days{};
  for (int d : isoDays) days[std::size_t(d - 1)] = true;
  return days;
}

// Alarms of every kind the record can hold. The clock stands at 2 March 2026, 08:00.
std::vector<EditorFields> EveryKind() {
  std::vector<EditorFields> all;
  EditorFields once = Fields(At(2026, 3, 10, 7, 45), QStringLiteral("Dentist"));
  once.remindBefore = true;
  once.beforeMinutes = 30;
  all.push_back(once);
  EditorFields weekdays = Fields(At(2026, 3, 3, 6, 30), QStringLiteral("Wake up"), kRepeatDaily);
  weekdays.onlyOn = Days({1, 2, 3, 4, 5});
  all.push_back(weekdays);
  EditorFields weekly = Fields(At(2026, 3, 4, 18, 0), QStringLiteral("Choir\nbring the scores"), kRepeatWeekly);
  weekly.onlyOn = Days({3, 5});
  weekly.remindAfter = true;
  weekly.afterMinutes = 10;
  all.push_back(weekly);
  EditorFields monthEnd = Fields(At(2026, 3, 31, 9, 0), QStringLiteral("Pay the rent"), kRepeatMonthly);
  monthEnd.remindBefore = true;
  monthEnd.beforeMinutes = 180;
  all.push_back(monthEnd);
  all.push_back(Fields(At(2026, 4, 15, 12, 0), QStringLiteral("Mid-month"), kRepeatMonthly));
  all.push_back(Fields(At(2028, 2, 29, 8, 0), QStringLiteral("Leap day; \"quoted\", commas, back\\slash"), kRepeatYearly));
  all.push_back(Fields(At(2026, 12, 24, 18, 0), QString::fromUtf8("Wigilia — święta"), kRepeatYearly));
  return all;
}

class ICalendar : public ::testing::Test, public CoreFixture {
 protected:
  QString Path(const char* name) const { return dir_.path() + QLatin1Char('/') + QLatin1String(name); }

  void AddEveryKind() {
    for (const EditorFields& f : EveryKind()) AddAlarm(core, f);
    // One of them paused.
    core.UpdateAlarm(1, [&](TAlarmRec& r) { r.Active = kFlagOff; });
  }

  ICalImportOutcome Import(const QString& path) { return ImportICalendar(core, path); }

  // One VEVENT with a UID, a SUMMARY and these lines, read at the clock's time into an empty list.
  ICalImport ReadEvent(const char* lines) const {
    return ReadICalendar("BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:u\nSUMMARY:s\n" + QByteArray(lines) +
                             "\nEND:VEVENT\nEND:VCALENDAR\n",
                         clock.now(), {});
  }

  // Serves the event loop until done() holds, as the running program does while a file is read.
  template <class Done>
  static bool Serve(Done done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
  }

  // The running copy's answer to a terminal request, once it has come.
  TerminalAnswer Answer(const QByteArray& request) {
    std::optional<TerminalAnswer> answered;
    AnswerTerminalRequest(core, imports, request, {}, [&answered](const TerminalAnswer& a) { answered = a; });
    EXPECT_TRUE(Serve([&answered] { return answered.has_value(); }));
    return answered.value_or(TerminalAnswer{-1, {}, {}});
  }

  CalendarImports imports{core};
};

void ExpectSameAlarms(const AlarmList& got, const AlarmList& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(ContentText(want[i]).toStdString());
    const EditorFields g = FieldsFromRecord(got[i]);
    const EditorFields w = FieldsFromRecord(want[i]);
    EXPECT_EQ(Format(got[i].AlarmDate), Format(want[i].AlarmDate));
    EXPECT_EQ(g.content, w.content);
    EXPECT_EQ(g.repeatKind, w.repeatKind);
    EXPECT_EQ(g.onlyOn, w.onlyOn);
    EXPECT_EQ(g.remindBefore, w.remindBefore);
    EXPECT_EQ(g.beforeMinutes, w.beforeMinutes);
    EXPECT_EQ(g.remindAfter, w.remindAfter);
    EXPECT_EQ(g.afterMinutes, w.afterMinutes);
    EXPECT_EQ(got[i].Active, want[i].Active);
  }
}

TEST_F(ICalendar, ExportThenImportIntoAnEmptyListGivesBackTheSameAlarms) {
  AddEveryKind();
  ASSERT_EQ(ExportICalendar(core, Path("alarms.ics")).written, int(core.Alarms.size()));

  CoreFixture empty;
  empty.clock.Set(clock.now());
  const ICalImportOutcome outcome = ImportICalendar(empty.core, Path("alarms.ics"));
  EXPECT_EQ(outcome.read.error, QString());
  ExpectSameAlarms(empty.core.Alarms, core.Alarms);
  EXPECT_EQ(empty.FileAlarms(), empty.core.Alarms);
  EXPECT_EQ(outcome.read.simplifiedAlarms, 0);
  EXPECT_TRUE(outcome.read.skipped.empty());
  EXPECT_EQ(ImportSummary(MessagesTexts(), Path("alarms.ics"), outcome), QStringLiteral("Alarms added: 7."));
  // Each alarm is logged as an addition, then the import itself.
  const QStringList lines = empty.LogLines();
  ASSERT_EQ(lines.size(), 8);
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(lines[i].startsWith(QStringLiteral("+  "))) << lines[i].toStdString();
  EXPECT_EQ(lines[7], QStringLiteral("!  Import: ") + Path("alarms.ics"));
}

TEST_F(ICalendar, ImportingTheSameFileTwiceAddsNothingTheSecondTime) {
  AddEveryKind();
  ExportICalendar(core, Path("alarms.ics"));
  const AlarmList before = core.Alarms;
  const ICalImportOutcome outcome = Import(Path("alarms.ics"));
  EXPECT_EQ(core.Alarms, before);
  EXPECT_EQ(outcome.read.skipped.at(Skipped::Duplicate), 7);
  EXPECT_EQ(ImportSummary(MessagesTexts(), QString(), outcome),
            QStringLiteral("Alarms added: 0.\nNot added: 7.\n  7: already in the list"));
}

// The UID is the alarm's id: it stays when the alarm moves on or its text is edited, and two
// equal alarms have UIDs of their own.
TEST_F(ICalendar, TheUidOfAnAlarmIsItsIdThroughMovesAndEdits) {
  AddEveryKind();
  AddAlarm(core, EveryKind().front());
  std::vector<QByteArray> before;
  for (const TAlarmRec& rec : core.Alarms) before.push_back(AlarmUid(rec));
  for (int i = 0; i < int(core.Alarms.size()); ++i) {
    if (IsRepeating(core.Alarms[std::size_t(i)].RepeatKind)) AdvanceOccurrence(core, i);
    core.UpdateAlarm(i, [](TAlarmRec& rec) { SetContentText(rec, ContentText(rec) + QStringLiteral(" (edited)")); });
  }
  const QByteArray text = ICalendarText(core.Alarms, clock.now());
  for (std::size_t i = 0; i < core.Alarms.size(); ++i) {
    EXPECT_EQ(AlarmUid(core.Alarms[i]), before[i]) << i;
    EXPECT_EQ(text.count("UID:" + before[i] + "\r\n"), 1) << i;
  }
}

TEST_F(ICalendar, TheExportSaysWhatTheRulesCannot) {
  AddEveryKind();
  const QString text = QString::fromUtf8(ICalendarText(core.Alarms, clock.now()));
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  EXPECT_TRUE(lines.contains(QStringLiteral("DTSTART:20260310T074500"))) << "floating local time";
  EXPECT_TRUE(lines.contains(QStringLiteral("RRULE:FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR")));
  EXPECT_TRUE(lines.contains(QStringLiteral("RRULE:FREQ=WEEKLY")));
  // One text: a CalDAV server reads bare commas as a list of values and keeps the first.
  EXPECT_TRUE(lines.contains(QStringLiteral("X-CHIMERON-ONLY-ON:WE\\,FR")));
  EXPECT_TRUE(lines.contains(QStringLiteral("RRULE:FREQ=MONTHLY;BYMONTHDAY=28,29,30,31;BYSETPOS=-1")));
  EXPECT_TRUE(lines.contains(QStringLiteral("RRULE:FREQ=MONTHLY;BYMONTHDAY=15")));
  EXPECT_TRUE(lines.contains(QStringLiteral("RRULE:FREQ=YEARLY;BYMONTHDAY=28,29;BYMONTH=2;BYSETPOS=-1")));
  EXPECT_TRUE(lines.contains(QStringLiteral("X-CHIMERON-PAUSED:TRUE")));
  EXPECT_TRUE(lines.contains(QStringLiteral("TRIGGER:-PT30M")));
  EXPECT_TRUE(lines.contains(QStringLiteral("TRIGGER:PT10M")));
  EXPECT_TRUE(lines.contains(QStringLiteral("DESCRIPTION:Choir\\nbring the scores")));
  EXPECT_TRUE(lines.contains(QStringLiteral("SUMMARY:Choir bring the scores")));
  EXPECT_TRUE(text.contains(QStringLiteral("COMMENT:Chimeron moves this alarm to the last day of a shorter month")));
  EXPECT_FALSE(text.contains(QStringLiteral("STATUS:")));
}

// Files of earlier exports hold the filter's commas bare.
TEST_F(ICalendar, TheWeekdayFilterIsReadWithItsCommasEscapedOrBare) {
  clock.Set(At(2026, 3, 2, 8, 0));
  for (const char* filter : {"MO\\,FR", "MO,FR"}) {
    SCOPED_TRACE(filter);
    const QByteArray file = "BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:u\nSUMMARY:s\nDTSTART:20260302T180000\n"
                            "RRULE:FREQ=WEEKLY\nX-CHIMERON-ONLY-ON:" + QByteArray(filter) + "\nEND:VEVENT\nEND:VCALENDAR\n";
    const ICalImport read = ReadICalendar(file, clock.now(), {});
    ASSERT_EQ(read.alarms.size(), 1u);
    EXPECT_EQ(read.alarms[0].RepeatKind, kRepeatWeekly);
    EXPECT_EQ(QByteArray(read.alarms[0].OnlyOn.data(), 7), QByteArray("1000100"));
  }
}

// Python's icalendar package, as another program would read the file.
TEST_F(ICalendar, PythonIcalendarReadsTheExport) {
  // Debian's own Python, which python3-icalendar is installed for.
  const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
  QProcess check;
  check.start(python, {QStringLiteral("-c"), QStringLiteral("import icalendar")});
  if (!check.waitForFinished(30000) || check.exitCode() != 0) GTEST_SKIP() << "python3-icalendar is not installed";
  AddEveryKind();
  ExportICalendar(core, Path("alarms.ics"));
  const char* script = R"(
import sys, icalendar
cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
for e in cal.walk('VEVENT'):
    rule = e.get('RRULE')
    rule = ';'.join(sorted(rule.to_ical().decode().split(';'))) if rule else '-'
    before = sorted(-int(a['TRIGGER'].dt.total_seconds()) // 60 for a in e.walk('VALARM') if a['TRIGGER'].dt.total_seconds() < 0)
    print('|'.join([str(e['SUMMARY']), e['DTSTART'].dt.strftime('%Y-%m-%d %H:%M'), str(e['DTSTART'].dt.tzinfo), rule, ','.join(map(str, before))]))
)";
  QProcess reader;
  reader.start(python, {QStringLiteral("-c"), QString::fromUtf8(script), Path("alarms.ics")});
  ASSERT_TRUE(reader.waitForFinished(60000));
  ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
  const QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).trimmed().split(u'\n');
  QStringList want;
  for (const TAlarmRec& rec : core.Alarms) {
    const EditorFields f = FieldsFromRecord(rec);
    QStringList rule = QString::fromUtf8(RepeatRule(rec).rrule).split(u';', Qt::SkipEmptyParts);
    rule.sort();
    want.append(QStringList{ContentText(rec).replace(u'\n', u' '), Format(rec.AlarmDate), QStringLiteral("None"),
                            rule.isEmpty() ? QStringLiteral("-") : rule.join(u';'),
                            f.remindBefore ? QString::number(f.beforeMinutes) : QString()}
                    .join(u'|'));
  }
  EXPECT_EQ(lines, want);
}

TEST_F(ICalendar, AThunderbirdCalendarInBerlinTimeComesInAtLocalTimes) {
  const LocalZone newYork("America/New_York");
  clock.Set(QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
  const ICalImportOutcome outcome = Import(Fixture("thunderbird_berlin.ics"));
  ASSERT_EQ(outcome.read.error, QString());
  ASSERT_EQ(core.Alarms.size(), 3u);
  // Stand-up 09:30 in Berlin is 03:30 in New York; the next is Tuesday's, Monday's being past.
  EXPECT_EQ(Format(core.Alarms[0].AlarmDate), QStringLiteral("2026-03-03 03:30"));
  EXPECT_EQ(core.Alarms[0].RepeatKind, kRepeatDaily);
  EXPECT_EQ(QByteArray(core.Alarms[0].OnlyOn.data(), 7), QByteArray("1111100"));
  EXPECT_EQ(ContentText(core.Alarms[0]), QStringLiteral("Stand-up with the Berlin team\nRoom 4.12, second floor"));
  // 09:00 in Berlin on 10 March is 04:00 in New York, where summer time began two days before.
  EXPECT_EQ(Format(core.Alarms[1].AlarmDate), QStringLiteral("2026-03-10 04:00"));
  EXPECT_EQ(ContentText(core.Alarms[1]), QStringLiteral("Dentist"));
  EXPECT_TRUE(IsSet(core.Alarms[1].RemindBefore));
  EXPECT_EQ(core.Alarms[1].BeforeMinutes, 30);
  EXPECT_EQ(Format(core.Alarms[2].AlarmDate), QStringLiteral("2026-07-04 13:00"));
  // The two zones change their clocks three weeks apart: the stand-up moves by an hour then.
  EXPECT_EQ(outcome.read.simplified, (std::map<Simplified, int>{{Simplified::ZoneShift, 1}}));
}

TEST_F(ICalendar, ZonesWithoutTheirVTimezoneAreFoundByName) {
  const LocalZone newYork("America/New_York");
  clock.Set(QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
  WriteFile(Path("zones.ics"), "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:x\n"
                               "BEGIN:VEVENT\nUID:1\nDTSTART;TZID=Europe/Berlin:20260310T090000\nSUMMARY:IANA\nEND:VEVENT\n"
                               "BEGIN:VEVENT\nUID:2\nDTSTART;TZID=W. Europe Standard Time:20260311T090000\nSUMMARY:Windows\nEND:VEVENT\n"
                               "BEGIN:VEVENT\nUID:3\nDTSTART:20260312T140000Z\nSUMMARY:UTC\nEND:VEVENT\n"
                               "BEGIN:VEVENT\nUID:4\nDTSTART;TZID=Mars/Olympus:20260313T090000\nSUMMARY:Unknown\nEND:VEVENT\n"
                               "END:VCALENDAR\n");
  const ICalImportOutcome outcome = Import(Path("zones.ics"));
  ASSERT_EQ(outcome.read.error, QString());
  QStringList got;
  for (const TAlarmRec& rec : core.Alarms) got.append(Format(rec.AlarmDate) + u' ' + ContentText(rec));
  EXPECT_EQ(got, QStringList({"2026-03-10 04:00 IANA", "2026-03-11 04:00 Windows", "2026-03-12 10:00 UTC",
                              "2026-03-13 09:00 Unknown"}));
  EXPECT_EQ(outcome.read.simplified, (std::map<Simplified, int>{{Simplified::UnknownZone, 1}}));
}

// Where an event's zone puts its time on another day here, the weekday filter moves with it.
// The tests run in Berlin time.
TEST_F(ICalendar, CalendarsOfZonesWhereTheDayDiffersComeInOnTheirLocalDays) {
  clock.Set(At(2026, 3, 2, 8, 0));
  const struct {
    const char* fixture;
    const char* alarm;  // date, repeat kind, weekday filter (Monday first), text
    std::map<Simplified, int> simplified;
  } cases[] = {
      // Mon, Wed, Fri 20:00 in New York are Tue, Thu, Sat 02:00 here.
      {"google_new_york.ics", "2026-03-03 02:00 D 0101010 Evening class", {{Simplified::ZoneShift, 1}}},
      // Mon to Fri 06:00 in Tokyo are Sun to Thu 22:00 here.
      {"outlook_tokyo.ics", "2026-03-02 22:00 D 1111001 Morning call with Tokyo", {{Simplified::ZoneShift, 1}}},
      // The 31st at 23:00 in Los Angeles is the 1st here, but only after months that have a 31st.
      {"apple_los_angeles.ics", "2026-04-01 08:00 0 0000000 Submit the monthly report", {{Simplified::RepeatRule, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    core.SetAlarms({});
    const ICalImportOutcome outcome = Import(Fixture(c.fixture));
    ASSERT_EQ(outcome.read.error, QString());
    ASSERT_EQ(core.Alarms.size(), 1u);
    const TAlarmRec& rec = core.Alarms[0];
    EXPECT_EQ(QStringLiteral("%1 %2 %3 %4")
                  .arg(Format(rec.AlarmDate), QChar(rec.RepeatKind), QString::fromLatin1(rec.OnlyOn.data(), 7), ContentText(rec))
                  .toStdString(),
              c.alarm);
    EXPECT_EQ(outcome.read.simplified, c.simplified);
  }
}

// Each rule moved by a day either way: a rule that says the moved days exactly comes in as that
// rule; one that would ring on other days than the event comes in as its next occurrence.
TEST_F(ICalendar, ARuleMovedToAnotherDayStaysARuleOnlyWhereItSaysTheSameDays) {
  clock.Set(At(2026, 3, 2, 8, 0));
  const struct {
    const char* lines;  // of one VEVENT besides UID and SUMMARY
    const char* alarm;  // date, repeat kind, weekday filter (Monday first)
  } cases[] = {
      {"DTSTART;TZID=America/New_York:20260105T200000\nRRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR", "2026-03-03 02:00 D 0101010"},
      {"DTSTART;TZID=America/New_York:20260105T200000\nRRULE:FREQ=WEEKLY", "2026-03-03 02:00 W 0000000"},
      // Sunday evening in New York is Monday here; Monday morning in Tokyo is Sunday here.
      {"DTSTART;TZID=America/New_York:20260104T200000\nRRULE:FREQ=DAILY;BYDAY=SU", "2026-03-09 01:00 D 1000000"},
      {"DTSTART;TZID=Asia/Tokyo:20260105T060000\nRRULE:FREQ=DAILY;BYDAY=MO", "2026-03-08 22:00 D 0000001"},
      // Noon in London is the same day here: nothing moves.
      {"DTSTART;TZID=Europe/London:20260105T120000\nRRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR", "2026-03-02 13:00 D 1010100"},
      // The 15th there is the 16th here every month; the 28th would be the 29th or the 1st, and
      // the 1st in Tokyo the last day of the month before.
      {"DTSTART;TZID=America/Los_Angeles:20260115T230000\nRRULE:FREQ=MONTHLY", "2026-03-16 07:00 M 0000000"},
      {"DTSTART;TZID=America/Los_Angeles:20260128T230000\nRRULE:FREQ=MONTHLY", "2026-03-29 08:00 0 0000000"},
      {"DTSTART;TZID=Asia/Tokyo:20260101T060000\nRRULE:FREQ=MONTHLY;BYMONTHDAY=1", "2026-03-31 23:00 0 0000000"},
      // New Year's Eve there is New Year's Day here every year; the 28th of February is the 1st
      // of March or, in a leap year, the 29th of February.
      {"DTSTART;TZID=America/Los_Angeles:20251231T230000\nRRULE:FREQ=YEARLY", "2027-01-01 08:00 Y 0000000"},
      {"DTSTART;TZID=America/Los_Angeles:20260228T230000\nRRULE:FREQ=YEARLY", "2027-03-01 08:00 0 0000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    const ICalImport read = ReadEvent(c.lines);
    ASSERT_EQ(read.error, QString());
    ASSERT_EQ(read.alarms.size(), 1u);
    const TAlarmRec& rec = read.alarms[0];
    EXPECT_EQ(QStringLiteral("%1 %2 %3")
                  .arg(Format(rec.AlarmDate), QChar(rec.RepeatKind), QString::fromLatin1(rec.OnlyOn.data(), 7))
                  .toStdString(),
              c.alarm);
    EXPECT_EQ(read.simplified.count(Simplified::RepeatRule) > 0, rec.RepeatKind == kRepeatNone);
    EXPECT_EQ(read.simplified.count(Simplified::MonthEnd), 0u);
  }
}

// Calendars that are odd but sound come in; broken ones are refused whole.
TEST_F(ICalendar, OddFilesComeInAndBrokenOnesAreRefused) {
  const QByteArray event = "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20260310T090000\r\nSUMMARY:Lunch\r\nEND:VEVENT\r\n";
  const QByteArray head = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n";
  const QByteArray tail = "END:VCALENDAR\r\n";
  const struct {
    const char* name;
    QByteArray bytes;
    const char* added;  // the one alarm's text, or empty when the file is refused
  } cases[] = {
      {"CRLF", head + event + tail, "Lunch"},
      {"LF only", QByteArray(head + event + tail).replace("\r\n", "\n"), "Lunch"},
      {"byte order mark", "\xEF\xBB\xBF" + head + event + tail, "Lunch"},
      {"folded summary", head + QByteArray(event).replace("SUMMARY:Lunch", "SUMMARY:Lun\r\n ch") + tail, "Lunch"},
      {"folded before the colon", head + QByteArray(event).replace("SUMMARY:", "SUMMARY;LANGUAGE=en\r\n :") + tail, "Lunch"},
      {"folded inside the name", head + QByteArray(event).replace("SUMMARY:", "SUM\r\n\tMARY:") + tail, "Lunch"},
      {"Windows-1252 text", head + QByteArray(event).replace("Lunch", "Caf\xE9") + tail, "Caf\xC3\xA9"},
      {"unknown component", head + "BEGIN:X-THING\r\nFOO:bar\r\nEND:X-THING\r\n" + event + tail, "Lunch"},
      {"unknown properties", head + QByteArray(event).replace("SUMMARY", "X-FOO;BAR=1:baz\r\nSUMMARY") + tail, "Lunch"},
      {"unknown IANA property", head + QByteArray(event).replace("SUMMARY", "FOO;BAR=1:baz\r\nSUMMARY") + tail, "Lunch"},
      {"unknown parameter", head + QByteArray(event).replace("SUMMARY:", "SUMMARY;X-EXTRA=1:") + tail, "Lunch"},
      {"bad value of an unused property", head + QByteArray(event).replace("SUMMARY", "PRIORITY:high\r\nSUMMARY") + tail, "Lunch"},
      {"two calendars", head + event + tail + head + tail, "Lunch"},
      {"a calendar and a component on its own", head + tail + "\r\n" + event, "Lunch"},
      {"a VTODO with a due time", head + "BEGIN:VTODO\r\nUID:t\r\nDUE:20260310T090000\r\nSUMMARY:Lunch\r\nEND:VTODO\r\n" + tail, "Lunch"},
      {"empty file", "", nullptr},
      {"only blank lines", "\r\n\r\n", nullptr},
      {"not a calendar", "<html><body>404</body></html>", nullptr},
      {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11), nullptr},
      {"cut short", head + event, nullptr},
      {"cut inside an event", head + event.left(40), nullptr},
      {"END of another component", head + QByteArray(event).replace("END:VEVENT", "END:VTODO") + tail, nullptr},
      {"a line that is no property", head + QByteArray(event).replace("SUMMARY:Lunch", "SUMMARY Lunch") + tail, nullptr},
      {"text after the calendar", head + event + tail + "garbage\r\n", nullptr},
      {"a property after the calendar", head + event + tail + "X-FOO:bar\r\n", nullptr},
      {"a component after the calendar cut short", head + tail + event.left(40), nullptr},
      {"no BEGIN:VCALENDAR", event, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ICalImport read = ReadICalendar(c.bytes, clock.now(), {});
    if (!c.added) {
      EXPECT_FALSE(read.error.isEmpty());
      EXPECT_TRUE(read.alarms.empty());
      continue;
    }
    EXPECT_EQ(read.error, QString());
    ASSERT_EQ(read.alarms.size(), 1u);
    EXPECT_EQ(ContentText(read.alarms[0]), QString::fromUtf8(c.added));
    EXPECT_EQ(Format(read.alarms[0].AlarmDate), QStringLiteral("2026-03-10 09:00"));
  }
}

// RFC 5545 lets a file hold several calendar objects; libical's own test files (rfc2445.ics,
// large.ics) also have components standing on their own between them.
TEST_F(ICalendar, EveryCalendarObjectOfAFileIsRead) {
  clock.Set(At(2026, 3, 2, 8, 0));
  const ICalImportOutcome outcome = Import(Fixture("several_objects.ics"));
  ASSERT_EQ(outcome.read.error, QString());
  QStringList got;
  for (const TAlarmRec& rec : core.Alarms) got.append(Format(rec.AlarmDate) + u' ' + ContentText(rec));
  EXPECT_EQ(got, QStringList({"2026-03-10 18:00 First object", "2026-03-11 18:00 An event standing on its own",
                              "2026-03-13 18:00 Third object"}));
  EXPECT_TRUE(outcome.read.skipped.empty());
}

// Google folds long ATTENDEE and SUMMARY;LANGUAGE=... lines wherever the 75 bytes end, also
// before the colon.
TEST_F(ICalendar, AGoogleCalendarWithLinesFoldedBeforeTheirColonComesIn) {
  clock.Set(At(2026, 3, 2, 8, 0));
  const ICalImportOutcome outcome = Import(Fixture("google_folded.ics"));
  ASSERT_EQ(outcome.read.error, QString());
  ASSERT_EQ(core.Alarms.size(), 1u);
  EXPECT_EQ(Format(core.Alarms[0].AlarmDate), QStringLiteral("2026-03-10 09:00"));
  EXPECT_EQ(ContentText(core.Alarms[0]), QStringLiteral("Folded before colon"));
  EXPECT_EQ(core.Alarms[0].BeforeMinutes, 10);
}

TEST_F(ICalendar, ARefusedFileAddsNothingAndSaysWhy) {
  AddEveryKind();
  const AlarmList before = core.Alarms;
  const QStringList logBefore = LogLines();
  WriteFile(Path("broken.ics"), "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:20260310T090000\nSUMMARY:x\nEND:VCALENDAR\n");
  imports.ImportAndTell(Path("broken.ics"));
  ASSERT_TRUE(Serve([this] { return !messages.log.isEmpty(); }));
  EXPECT_EQ(core.Alarms, before);
  EXPECT_EQ(LogLines(), logBefore);
  EXPECT_EQ(messages.log, QStringList({"error: The file " + Path("broken.ics") +
                                       " cannot be imported: line 5: END:VCALENDAR where END:VEVENT was due. "
                                       "No alarm has been added."}));
  messages.log.clear();
  imports.ImportAndTell(Path("missing.ics"));
  ASSERT_TRUE(Serve([this] { return !messages.log.isEmpty(); }));
  EXPECT_EQ(core.Alarms, before);
  EXPECT_EQ(messages.log.size(), 1);
  EXPECT_TRUE(messages.log[0].startsWith("error: "));
}

// The line at fault is quoted from the file: its control characters must not drive the
// terminal that ran --import-ics (a title set, the screen cleared), so they show as --list shows them.
TEST_F(ICalendar, TheLineAtFaultShowsItsControlCharactersVisibly) {
  WriteFile(Path("escapes.ics"), "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY\x1b]0;owned\x07\x1b[2J\xc2\x9b\x7f\nEND:VEVENT\nEND:VCALENDAR\n");
  const TerminalAnswer answer = Answer("IMPORT-ICS " + Path("escapes.ics").toUtf8());
  EXPECT_EQ(answer.status, kExitBadInput);
  EXPECT_EQ(answer.err.toStdString(), "chimeron: The file " + Path("escapes.ics").toStdString() +
                                          " cannot be imported: line 3: \"SUMMARY^[]0;owned^G^[[2JM-^[^?\" is not a "
                                          "property (name:value). No alarm has been added.\n");
  imports.ImportAndTell(Path("escapes.ics"));
  ASSERT_TRUE(Serve([this] { return !messages.log.isEmpty(); }));
  EXPECT_TRUE(messages.log[0].contains(QStringLiteral("SUMMARY^[]0;owned^G^[[2J"))) << messages.log[0].toStdString();
  EXPECT_TRUE(core.Alarms.empty());
}

// Rules the alarm clock has no equal for come in as their next occurrence, and the summary says so.
TEST_F(ICalendar, WhatCannotBeMappedComesInSimplerAndIsCounted) {
  clock.Set(At(2026, 3, 2, 8, 0));
  const struct {
    const char* lines;  // of one VEVENT besides UID and SUMMARY
    const char* date;   // the alarm's date, or empty when it is not added
    char kind;
  } cases[] = {
      {"DTSTART:20260101T070000\nRRULE:FREQ=DAILY", "2026-03-03 07:00", kRepeatDaily},
      {"DTSTART:20260102T070000\nRRULE:FREQ=DAILY;INTERVAL=2", "2026-03-03 07:00", kRepeatNone},
      {"DTSTART:20260101T070000\nRRULE:FREQ=DAILY;COUNT=5", nullptr, kRepeatNone},
      {"DTSTART:20260101T070000\nRRULE:FREQ=DAILY;UNTIL=20261231T000000", "2026-03-03 07:00", kRepeatNone},
      {"DTSTART:20260101T070000\nRRULE:FREQ=DAILY\nEXDATE:20260303T070000", "2026-03-04 07:00", kRepeatNone},
      {"DTSTART:20260105T070000\nRRULE:FREQ=WEEKLY", "2026-03-09 07:00", kRepeatWeekly},
      {"DTSTART:20260105T070000\nRRULE:FREQ=WEEKLY;BYDAY=TH", "2026-03-05 07:00", kRepeatWeekly},
      {"DTSTART:20260101T070000\nRRULE:FREQ=MONTHLY;BYDAY=2TU", "2026-03-10 07:00", kRepeatNone},
      {"DTSTART:20260115T070000\nRRULE:FREQ=MONTHLY", "2026-03-15 07:00", kRepeatMonthly},
      {"DTSTART:20200704T070000\nRRULE:FREQ=YEARLY", "2026-07-04 07:00", kRepeatYearly},
      {"DTSTART:20260101T070000\nRRULE:FREQ=HOURLY", nullptr, kRepeatNone},
      // Rules no day ever meets end without an occurrence rather than walking for ever.
      {"DTSTART:20260101T070000\nRRULE:FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30", nullptr, kRepeatNone},
      {"DTSTART:20260101T070000\nRRULE:FREQ=YEARLY;BYMONTH=4;BYMONTHDAY=31", nullptr, kRepeatNone},
      {"DTSTART:20260101T070000\nRRULE:FREQ=WEEKLY;BYDAY=MO;BYMONTH=13", nullptr, kRepeatNone},
      {"DTSTART:20260101T070000\nRRULE:FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30", nullptr, kRepeatNone},
      {"DTSTART:20260101T070000", nullptr, kRepeatNone},
      {"DTSTART;VALUE=DATE:20260401", "2026-04-01 09:00", kRepeatNone},
      {"DTSTART;VALUE=DATE:20200401\nRRULE:FREQ=YEARLY", "2026-04-01 09:00", kRepeatYearly},
      {"DTSTART:20260401T070000\nSTATUS:CANCELLED", nullptr, kRepeatNone},
      {"DURATION:PT1H", nullptr, kRepeatNone},
      {"DTSTART:2026031", nullptr, kRepeatNone},
      {"DTSTART:20260310T090000\nRRULE:FREQ=SOMETIMES", nullptr, kRepeatNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    const ICalImport read = ReadEvent(c.lines);
    ASSERT_EQ(read.error, QString());
    if (!c.date) {
      EXPECT_TRUE(read.alarms.empty());
      EXPECT_EQ(read.skipped.size(), 1u);
      continue;
    }
    ASSERT_EQ(read.alarms.size(), 1u);
    EXPECT_EQ(Format(read.alarms[0].AlarmDate), QLatin1String(c.date));
    EXPECT_EQ(read.alarms[0].RepeatKind, c.kind);
    const bool ruleSimplified = read.simplified.count(Simplified::RepeatRule) > 0;
    EXPECT_EQ(ruleSimplified, c.kind == kRepeatNone && QByteArray(c.lines).contains("RRULE"));
  }
}

// Dates run to the last minute of 9999, as in the editor; a time that only another zone keeps
// within it lies past the end of the calendar here.
TEST_F(ICalendar, EventsComeInUpToTheLastMinuteOfTheCalendar) {
  clock.Set(At(2026, 3, 2, 8, 0));
  const struct {
    const char* lines;  // of one VEVENT besides UID and SUMMARY
    const char* alarm;  // date and the minutes of the reminder after, or empty when it is not added
  } cases[] = {
      {"DTSTART:99991231T235900", "9999-12-31 23:59 -"},
      {"DTSTART:99991231T235959", "9999-12-31 23:59 -"},
      {"DTSTART;VALUE=DATE:99991231", "9999-12-31 09:00 -"},
      {"DTSTART:99991231T235900\nBEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:x\nTRIGGER:PT30M\nEND:VALARM", "9999-12-31 23:59 30"},
      {"DTSTART:99991231T225900Z", "9999-12-31 23:59 -"},
      {"DTSTART:99991231T235900Z", nullptr},
      {"DTSTART;TZID=America/Los_Angeles:99991231T235900", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    const ICalImport read = ReadEvent(c.lines);
    ASSERT_EQ(read.error, QString());
    if (!c.alarm) {
      EXPECT_TRUE(read.alarms.empty());
      EXPECT_EQ(read.skipped, (std::map<Skipped, int>{{Skipped::Unreadable, 1}}));
      continue;
    }
    ASSERT_EQ(read.alarms.size(), 1u);
    const TAlarmRec& rec = read.alarms[0];
    EXPECT_TRUE(HasUsableDates(rec));
    EXPECT_EQ(QStringLiteral("%1 %2")
                  .arg(Format(rec.AlarmDate), IsSet(rec.RemindAfter) ? QString::number(rec.AfterMinutes) : QStringLiteral("-"))
                  .toStdString(),
              c.alarm);
  }
}

TEST_F(ICalendar, RemindersComeFromNegativeTriggers) {
  clock.Set(At(2026, 3, 2, 8, 0));
  const QByteArray file =
      "BEGIN:VCALENDAR\nVERSION:2.0\n"
      "BEGIN:VEVENT\nUID:1\nSUMMARY:one\nDTSTART:20260310T090000\n"
      "BEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:x\nTRIGGER:-PT15M\nEND:VALARM\nEND:VEVENT\n"
      "BEGIN:VEVENT\nUID:2\nSUMMARY:two\nDTSTART:20260311T090000\nDTEND:20260311T100000\n"
      "BEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:x\nTRIGGER;RELATED=END:-PT75M\nEND:VALARM\n"
      "BEGIN:VALARM\nACTION:AUDIO\nTRIGGER;VALUE=DATE-TIME:20260311T075000Z\nEND:VALARM\nEND:VEVENT\n"
      "BEGIN:VEVENT\nUID:3\nSUMMARY:three\nDTSTART:20260312T090000\n"
      "BEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:x\nTRIGGER:-P1D\nEND:VALARM\nEND:VEVENT\n"
      "END:VCALENDAR\n";
  const ICalImport read = ReadICalendar(file, clock.now(), {});
  ASSERT_EQ(read.alarms.size(), 3u);
  EXPECT_EQ(read.alarms[0].BeforeMinutes, 15);
  // 75 minutes before the end is 15 before the start; 07:50 UTC is 08:50 in Berlin, 10 before.
  EXPECT_EQ(read.alarms[1].BeforeMinutes, 15);
  EXPECT_EQ(read.alarms[2].BeforeMinutes, 180);
  for (const TAlarmRec& rec : read.alarms) EXPECT_TRUE(IsSet(rec.RemindBefore));
  EXPECT_EQ(read.simplified, (std::map<Simplified, int>{{Simplified::ExtraReminders, 1}, {Simplified::ReminderCut, 1}}));
}

// Google writes the description of an invitation (Zoom's among them) as HTML: it comes in as
// the text a calendar shows, its tags gone, its line breaks kept and its entities read.
TEST_F(ICalendar, AnHtmlDescriptionComesInAsItsText) {
  clock.Set(At(2026, 3, 2, 8, 0));
  const ICalImportOutcome outcome = Import(Fixture("google_zoom.ics"));
  ASSERT_EQ(outcome.read.error, QString());
  ASSERT_EQ(core.Alarms.size(), 1u);
  EXPECT_EQ(ContentText(core.Alarms[0]).toStdString(),
            "Weekly sync\n"
            "Anna Example is inviting you to a scheduled Zoom meeting.\n"
            "Join Zoom Meeting\n"
            "https://us02web.zoom.us/j/81234567890\n"
            "Meeting ID: 812 3456 7890\n"
            "Passcode: 4711 & Q&A after");

  const char* const html = "X-ALT-DESC;FMTTYPE=text/html:<html><body><p>x</p></body></html>\n";
  const struct {
    std::string lines;  // the description, and what else the event has
    const char* text;   // of the alarm, after the summary "s" and a line break
  } cases[] = {
      {"DESCRIPTION:One<br>two<BR/>three<br />four", "One\ntwo\nthree\nfour"},
      {"DESCRIPTION:<p>First</p><p>Second &lt\\;draft&gt\\; &quot\\;v2&quot\\; &#233\\;t&#xE9\\; &copy\\;</p>",
       "First\nSecond <draft> \"v2\" \u00e9t\u00e9 &copy;"},
      {"DESCRIPTION:<html><head><title>Invitation</title><style>p {color: red}</style></head><body><!-- a note -->"
       "<div>Agenda</div><ul><li>Budget</li><li>Plans</li></ul></body></html>",
       "Agenda\nBudget\nPlans"},
      {"DESCRIPTION:Line one\\n<b>Line</b>   two<br><br>Line three", "Line one\nLine two\n\nLine three"},
      // Plain text with angle brackets and ampersands is left as it is.
      {"DESCRIPTION:Bring 2 < 3 apples & pears\\, not <none> &amp\\; no more", "Bring 2 < 3 apples & pears, not <none> &amp; no more"},
      // Outlook writes the HTML beside a plain description, whose Office tags then go too.
      {"DESCRIPTION:Agenda:\\n1. Budget <2026>\n" + std::string(html), "Agenda:\n1. Budget <2026>"},
      {"DESCRIPTION:Hi<o:p></o:p> there\n" + std::string(html), "Hi there"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    const QByteArray file = "BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:u\nSUMMARY:s\nDTSTART:20260310T090000\n" +
                            QByteArray::fromStdString(c.lines) + "\nEND:VEVENT\nEND:VCALENDAR\n";
    const ICalImport read = ReadICalendar(file, clock.now(), {});
    ASSERT_EQ(read.alarms.size(), 1u);
    EXPECT_EQ(ContentText(read.alarms[0]).toStdString(), std::string("s\n") + c.text);
  }
}

// Only a reminder that was dropped is told of: Google gives an event an e-mail and a pop-up
// reminder at the same time, which come in as one reminder and lose nothing.
TEST_F(ICalendar, OnlyRemindersThatAreLostAreToldOf) {
  clock.Set(At(2026, 3, 2, 8, 0));
  const auto alarm = [](const char* action, const char* trigger) {
    return "BEGIN:VALARM\nACTION:" + QByteArray(action) + "\nDESCRIPTION:x\nSUMMARY:x\nATTENDEE:mailto:a@example.com\nTRIGGER:" +
           QByteArray(trigger) + "\nEND:VALARM\n";
  };
  const struct {
    const char* name;
    QByteArray alarms;
    const char* kept;  // minutes before and after, "-" for none
    bool told;
  } cases[] = {
      {"e-mail and pop-up", alarm("EMAIL", "-PT30M") + alarm("DISPLAY", "-PT30M"), "30 -", false},
      {"written three ways", alarm("DISPLAY", "-PT30M") + alarm("DISPLAY", "-PT1800S") + alarm("AUDIO", "-PT0H30M0S"), "30 -", false},
      {"two the same after", alarm("DISPLAY", "PT5M") + alarm("EMAIL", "PT5M"), "- 5", false},
      {"one before, one after", alarm("DISPLAY", "-PT10M") + alarm("DISPLAY", "PT10M"), "10 10", false},
      {"two before", alarm("DISPLAY", "-PT30M") + alarm("EMAIL", "-PT10M"), "30 -", true},
      {"two after", alarm("DISPLAY", "PT5M") + alarm("DISPLAY", "PT15M") + alarm("DISPLAY", "-PT15M"), "15 15", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray file = "BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:u\nSUMMARY:s\nDTSTART:20260310T090000\n" +
                            c.alarms + "END:VEVENT\nEND:VCALENDAR\n";
    const ICalImport read = ReadICalendar(file, clock.now(), {});
    ASSERT_EQ(read.alarms.size(), 1u);
    const EditorFields f = FieldsFromRecord(read.alarms[0]);
    EXPECT_EQ(QStringLiteral("%1 %2")
                  .arg(f.remindBefore ? QString::number(f.beforeMinutes) : QStringLiteral("-"),
                       f.remindAfter ? QString::number(f.afterMinutes) : QStringLiteral("-"))
                  .toStdString(),
              c.kept);
    const QString summary = ImportSummary(MessagesTexts(), QString(), {read, true});
    EXPECT_EQ(summary.toStdString(),
              c.told ? "Alarms added: 1.\nAdded in a simpler form: 1.\n  1: only one reminder before and one after were kept"
                     : "Alarms added: 1.");
  }
}

// A few hundred damaged copies of real calendars: none may crash or hang the reader, and every
// alarm that comes in is a whole one, counted in the summary.
TEST_F(ICalendar, DamagedCalendarsNeitherCrashNorAddSilently) {
  AddEveryKind();
  const QByteArray ours = ICalendarText(core.Alarms, clock.now());
  const QByteArray thunderbird = ReadFile(Fixture("thunderbird_berlin.ics"));
  const QByteArray kalarm = ReadFile(Fixture("kalarm_calendar.ics"));
  std::mt19937 random(20261216);
  const auto pick = [&random](int n) { return int(random() % unsigned(std::max(n, 1))); };
  int refused = 0;
  int read = 0;
  for (int round = 0; round < 400; ++round) {
    QByteArray bytes = std::array<QByteArray, 3>{ours, thunderbird, kalarm}[std::size_t(round % 3)];
    for (int change = 1 + pick(4); change > 0; --change) {
      const int at = pick(int(bytes.size()));
      switch (pick(6)) {
        case 0: bytes[at] = char(pick(256)); break;
        case 1: bytes.remove(at, 1 + pick(40)); break;
        case 2: bytes.insert(at, bytes.mid(pick(int(bytes.size())), 1 + pick(60))); break;
        case 3: bytes.truncate(at); break;
        case 4: bytes.insert(at, ";:,\\\r\n "[pick(8)]); break;
        default: bytes.insert(at, QByteArray::number(pick(100000))); break;
      }
    }
    const ICalImport result = ReadICalendar(bytes, clock.now(), {});
    if (!result.error.isEmpty()) {
      ++refused;
      EXPECT_TRUE(result.alarms.empty());
      continue;
    }
    ++read;
    for (const TAlarmRec& rec : result.alarms) {
      EXPECT_TRUE(HasUsableDates(rec));
      EXPECT_TRUE(IsAfter(rec.AlarmDate, FromQDateTime(clock.now())));
      EXPECT_FALSE(rec.Content.isEmpty());
      EXPECT_LE(rec.Content.size(), kMaxContentBytes);
    }
    int simplified = 0;
    for (const auto& [why, count] : result.simplified) simplified = std::max(simplified, count);
    EXPECT_LE(result.simplifiedAlarms, int(result.alarms.size()));
    EXPECT_LE(simplified, result.simplifiedAlarms);
  }
  // Both ways were taken.
  EXPECT_GT(refused, 0);
  EXPECT_GT(read, 0);
}

// kalarm_calendar.ics is the calendar KAlarm 22.12 wrote after "kalarm --time ... --recurrence ..."
// made these three alarms; kalarm_variants.ics holds the same alarms with a zone of their own,
// a sound, and a deferral KAlarm keeps as an alarm of its own.
TEST_F(ICalendar, KAlarmsCalendarBecomesItsThreeAlarms) {
  for (const char* fixture : {"kalarm_calendar.ics", "kalarm_variants.ics"}) {
    SCOPED_TRACE(fixture);
    core.SetAlarms({});
    clock.Set(At(2026, 12, 16, 12, 0));
    const ICalImportOutcome outcome = Import(Fixture(fixture));
    ASSERT_EQ(outcome.read.error, QString());
    QStringList got;
    for (const TAlarmRec& rec : core.Alarms)
      got.append(QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(Format(rec.AlarmDate), QChar(rec.RepeatKind), QString::fromLatin1(rec.OnlyOn.data(), 7),
                          IsSet(rec.RemindBefore) ? QString::number(rec.BeforeMinutes) : QStringLiteral("-"), ContentText(rec)));
    EXPECT_EQ(got, QStringList({"2026-12-17 07:00 D 0000000 - Daily vitamins",
                                "2026-12-17 08:15 D 1111100 - Leave for work",
                                "2026-12-24 18:00 0 0000000 15 Christmas Eve dinner"}));
    EXPECT_EQ(outcome.read.simplifiedAlarms, 0);
  }
}

TEST_F(ICalendar, TheFirstStartOffersKAlarmsAlarmsOnlyWhenThereAreAny) {
  clock.Set(At(2026, 12, 16, 12, 0));
  OfferKAlarmImport(core, imports, {Path("nowhere/calendar.ics")});
  EXPECT_TRUE(messages.log.isEmpty());
  EXPECT_TRUE(core.Alarms.empty());

  messages.answer = false;
  OfferKAlarmImport(core, imports, {Path("nowhere/calendar.ics"), Fixture("kalarm_calendar.ics")});
  ASSERT_EQ(messages.log.size(), 1);
  EXPECT_TRUE(messages.log[0].startsWith("question: Chimeron found a KAlarm calendar (" + Fixture("kalarm_calendar.ics")));
  EXPECT_TRUE(core.Alarms.empty());

  messages.answer = true;
  OfferKAlarmImport(core, imports, {Fixture("kalarm_calendar.ics")});
  ASSERT_TRUE(Serve([this] { return messages.log.last().startsWith("notice"); }));
  EXPECT_EQ(core.Alarms.size(), 3u);
  EXPECT_EQ(messages.log.last(), QStringLiteral("notice: Information: Alarms added: 3."));
}

TEST(CalendarCommandLine, TakesExactlyOneFileAndSendsItsFullName) {
  const CommandLine import = ParseCommandLine({"--import-ics", "calendar.ics"});
  EXPECT_EQ(import.kind, CommandKind::ImportIcs);
  EXPECT_EQ(import.error, QString());
  EXPECT_EQ(TerminalRequest(import), "IMPORT-ICS " + QDir::current().absoluteFilePath("calendar.ics").toUtf8());
  EXPECT_EQ(TerminalRequest(ParseCommandLine({"--export-ics", "/tmp/a.ics"})), QByteArray("EXPORT-ICS /tmp/a.ics"));
  EXPECT_EQ(ParseCommandLine({"--import-ics"}).error, QStringLiteral("--import-ics needs the name of a calendar file"));
  EXPECT_EQ(ParseCommandLine({"--export-ics", ""}).error, QStringLiteral("--export-ics needs the name of a calendar file"));
  EXPECT_EQ(ParseCommandLine({"--export-ics", "a.ics", "b.ics"}).error,
            QStringLiteral("--export-ics takes no argument \"b.ics\""));
}

TEST_F(ICalendar, TheRunningCopyAnswersInEnglishAlsoWhileAnAlarmWindowIsOpen) {
  core.texts.Messages.TextICalAdded = QStringLiteral("Dodane alarmy: %1.");
  WriteFile(Path("one.ics"), "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:20260310T090000\nSUMMARY:x\nEND:VEVENT\nEND:VCALENDAR\n");
  core.Announcement.AnnouncementBusy = true;
  TerminalAnswer answered = Answer("IMPORT-ICS " + Path("one.ics").toUtf8());
  EXPECT_EQ(answered.status, kExitDone);
  EXPECT_EQ(answered.out, QStringLiteral("Alarms added: 1.\n"));
  answered = Answer("EXPORT-ICS " + Path("no/such/folder/out.ics").toUtf8());
  EXPECT_EQ(answered.status, kExitNotWritten);
  EXPECT_TRUE(answered.err.contains(QStringLiteral("could not be written")));
  answered = Answer("IMPORT-ICS " + Path("missing.ics").toUtf8());
  EXPECT_EQ(answered.status, kExitBadInput);
  EXPECT_EQ(core.Alarms.size(), 1u);
}

// A file is read away from the event loop: the command returns before anything is read, and two
// imports run one after the other, so the second sees what the first added.
TEST_F(ICalendar, AnImportIsReadAwayFromTheEventLoopOneAfterAnother) {
  QByteArray calendar = "BEGIN:VCALENDAR\n";
  for (int i = 0; i < 3000; ++i)
    calendar += "BEGIN:VEVENT\nDTSTART:20260310T0900" + QByteArray::number(i % 60).rightJustified(2, '0') +
                "\nSUMMARY:Event " + QByteArray::number(i) + "\nEND:VEVENT\n";
  WriteFile(Path("many.ics"), calendar + "END:VCALENDAR\n");
  std::vector<std::size_t> added;
  for (int i = 0; i < 2; ++i)
    imports.Import(Path("many.ics"), [&added](const ICalImportOutcome& outcome) { added.push_back(outcome.read.alarms.size()); });
  EXPECT_TRUE(core.Alarms.empty());
  EXPECT_TRUE(added.empty());
  ASSERT_TRUE(Serve([&added] { return added.size() == 2; }));
  EXPECT_EQ(added, (std::vector<std::size_t>{3000, 0}));
  EXPECT_EQ(core.Alarms.size(), 3000u);
}

// A terminal that gave up waiting has told its user that nothing was added: its import adds
// nothing, whether it gave up before the file was read or while it was read.
TEST_F(ICalendar, AnImportWhoseAskerHasGoneAddsNothing) {
  WriteFile(Path("one.ics"), "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:20260310T090000\nSUMMARY:x\nEND:VEVENT\nEND:VCALENDAR\n");
  WriteFile(Path("two.ics"), "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:20260311T090000\nSUMMARY:y\nEND:VEVENT\nEND:VCALENDAR\n");
  bool gone = false;
  int told = 0;
  imports.Import(Path("one.ics"), [&told](const ICalImportOutcome&) { ++told; }, [&gone] { return gone; });
  gone = true;
  imports.Import(Path("one.ics"), [&told](const ICalImportOutcome&) { ++told; }, [] { return true; });
  bool done = false;
  imports.Import(Path("two.ics"), [&done](const ICalImportOutcome&) { done = true; });
  ASSERT_TRUE(Serve([&done] { return done; }));
  EXPECT_EQ(told, 0);
  ASSERT_EQ(core.Alarms.size(), 1u);
  EXPECT_EQ(ContentText(core.Alarms[0]), QStringLiteral("y"));
}

// The calendar commands load libical with the calendar module. Without it they refuse with the
// reason, add nothing, write nothing and keep working: the module put in place later is found.
TEST_F(ICalendar, AMissingOrBrokenCalendarModuleIsToldAndChangesNothing) {
  AddEveryKind();
  WriteFile(Path("broken/chimeron-calendar.so"), "not a shared object");
  const struct {
    QString folder;
    QString told;
  } cases[] = {{Path("nowhere"), "is missing"}, {Path("broken"), "cannot be loaded"}};
  for (const auto& c : cases) {
    ModuleCalendarFormat format({c.folder});
    const ICalImport read = format.Read("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n", clock.now(), core.Alarms);
    EXPECT_TRUE(read.alarms.empty());
    EXPECT_TRUE(read.error.contains(c.told)) << read.error.toStdString();
    const QString summary = ImportSummary(core.texts.Messages, Path("x.ics"), {read, true});
    EXPECT_TRUE(summary.contains(QStringLiteral("chimeron-calendar.so"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("No alarm has been added"))) << summary.toStdString();
    QString error;
    EXPECT_TRUE(format.Write(core.Alarms, clock.now(), error).isEmpty());
    EXPECT_TRUE(error.contains(c.told)) << error.toStdString();
  }
  ModuleCalendarFormat built({Path("nowhere"), QStringLiteral(CHIMERON_BUILT_MODULES)});
  QString error;
  const QByteArray text = built.Write(core.Alarms, clock.now(), error);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(built.Read(text, clock.now(), {}).alarms.size(), core.Alarms.size());
}

}  // namespace
}  // namespace chimeron
