/*
 * Checks the commands given in a terminal, from their arguments to the answer with its exit
 * status, output and error text. Run takes arguments through parsing and the request text to
 * AnswerTerminalRequest, all within the process, while some tests pass raw request text to that
 * last step. Effects are then read from the alarms in memory, the alarms file, the log and the
 * recorded messages. The last test covers the encoding in which an answer travels.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

#include "app/editor_commands.h"
#include "app/content_history.h"
#include "app/terminal_commands.h"
#include "fakes.h"

namespace chimeron {
namespace {

using namespace test;

class TerminalCommands : public ::testing::Test, public CoreFixture {
 protected:
  // The dates added below lie later in December 2026, so they are still to come at this time.
  void SetUp() override { clock.Set(At(2026, 12, 14, 9)); }

  TerminalAnswer Run(const QStringList& arguments) {
    return AnswerTerminalRequest(core, TerminalRequest(ParseCommandLine(arguments)));
  }
  TerminalAnswer Add(const QString& when, const QString& text) { return Run({"--add", when, text}); }
};

TEST_F(TerminalCommands, AddWorksAsTheEditorAndPrintsTheAlarm) {
  SetSetting(core, &TSettings::History, true);
  SetSetting(core, &TSettings::HistoryValue, 10);
  // Clears what the setup counted, so that the single refill expected below belongs to the add
  // command.
  view.refills = 0;
  const TerminalAnswer answer =
      Run({"--add", "2026-12-24 18:00", "Call home", "--repeat", "yearly", "--only", "fri", "--after", "20"});
  EXPECT_EQ(answer.status, kExitDone);
  // 24 December 2026 is a Thursday, so "--only fri" moves the alarm to the 25th. The reminder of
  // 20 minutes then counts from the moved date and falls at 18:20. In the log line the seven day
  // flags start with Monday, which puts Friday fifth.
  EXPECT_EQ(answer.out, "2026-12-25 18:00  Fri  yearly   Call home\n");
  EXPECT_TRUE(answer.err.isEmpty());
  ASSERT_EQ(core.Alarms.size(), 1u);
  EXPECT_EQ(FileAlarms(), core.Alarms);
  EXPECT_EQ(core.Alarms[0].AfterMinutes, 20);
  EXPECT_EQ(Format(core.Alarms[0].AfterDate), "2026-12-25 18:20");
  EXPECT_EQ(LogLines(), QStringList({"+  2026-12-25  18:00  0000100  Y  Call home"}));
  EXPECT_EQ(view.refills, 1);
  EXPECT_TRUE(LoadContentHistory(core).contains("Call home"));
  // The terminal gets its answer as text, so no message may be raised in the program itself.
  EXPECT_TRUE(messages.log.isEmpty());
}

TEST_F(TerminalCommands, SameMinuteIsAddedAndSaidWithoutAQuestion) {
  Add("2026-12-20 08:00", "first");
  const TerminalAnswer answer = Add("2026-12-20 08:00", "second");
  EXPECT_EQ(answer.status, kExitDone);
  // The remark goes to the error text although the status is still success, which keeps the normal
  // output free for the added alarm.
  EXPECT_TRUE(answer.err.contains("same date and time"));
  EXPECT_EQ(core.Alarms.size(), 2u);
  EXPECT_TRUE(messages.log.isEmpty());
}

TEST_F(TerminalCommands, AlarmBeingChangedStaysTheOneLoaded) {
  Add("2026-12-20 08:00", "a");
  Add("2026-12-21 08:00", "b");
  BeginChange(core, 1);
  // The new alarm is the earliest and goes to the front, which moves "b" from index 1 to 2.
  // EditIndex has to move along, or the change below would overwrite "a".
  Add("2026-12-15 08:00", "sooner");
  ASSERT_TRUE(core.Editor.EditMode);
  EXPECT_EQ(ContentText(core.Alarms[std::size_t(core.Editor.EditIndex)]), "b");
  EditorFields changed = FieldsFromRecord(core.Alarms[std::size_t(core.Editor.EditIndex)]);
  changed.content = QStringLiteral("b changed");
  ASSERT_TRUE(AddOrChangeAlarm(core, changed));
  QStringList texts;
  for (const TAlarmRec& rec : core.Alarms) texts.append(ContentText(rec));
  EXPECT_EQ(texts, QStringList({"sooner", "a", "b changed"}));
}

TEST_F(TerminalCommands, BadRequestsChangeNothing) {
  Add("2026-12-20 08:00", "kept");
  const QByteArray file = ReadFile(AlarmsPath());
  // Whoever reaches the socket may send anything: the running copy checks again.
  for (const char* request : {"ADD not json", "ADD [\"2026-02-30 10:00\",\"x\"]", "ADD [\"2026-12-22 08:00\"]",
                              "ADD {}", "DELETE 1", "LIST XML", ""}) {
    // The requests cover broken JSON, a day that does not exist, a missing text, an object in
    // place of a list, an unknown command, an unknown list format and an empty request.
    const TerminalAnswer answer = AnswerTerminalRequest(core, request);
    EXPECT_EQ(answer.status, kExitBadInput) << request;
    EXPECT_TRUE(answer.err.startsWith("chimeron: ")) << request;
  }
  EXPECT_EQ(core.Alarms.size(), 1u);
  EXPECT_EQ(ReadFile(AlarmsPath()), file);
  // The one line comes from adding "kept".
  EXPECT_EQ(LogLines().size(), 1);
}

TEST_F(TerminalCommands, ListShowsEveryAlarmAndJsonEveryField) {
  TAlarmRec multiLine = MakeAlarm(At(2026, 12, 16, 7, 30), kRepeatDaily, QStringLiteral("one\r\ntwo"));
  multiLine.Active = kFlagOff;
  multiLine.OnlyOn = {'1', '0', '0', '0', '0', '0', '1'};
  TAlarmRec broken = MakeAlarm(At(2026, 12, 17, 8, 0), kRepeatNone, QStringLiteral("broken"));
  // A date that is not a number has no calendar form: the plain list prints a placeholder and JSON
  // gives null, but the record is still listed.
  broken.AlarmDate = std::nan("");
  core.SetAlarms({multiLine, broken});
  EXPECT_EQ(Run({"--list"}).out,
            "2026-12-16 07:30  Wed  daily    one two\n"
            "(invalid date)        once     broken\n");
  const QJsonArray records = QJsonDocument::fromJson(Run({"--list", "--json"}).out.toUtf8()).array();
  ASSERT_EQ(records.size(), 2);
  const QJsonObject first = records[0].toObject();
  // A field added to the record needs a place in the JSON output, and this count must then rise
  // with it.
  EXPECT_EQ(first.size(), 15);  // every field of the record
  EXPECT_EQ(first["AlarmDate"].toString(), "2026-12-16T07:30:00");
  EXPECT_EQ(first["Content"].toString(), "one\r\ntwo");
  EXPECT_FALSE(first["Active"].toBool());
  // The first flag stands for Monday and the last for Sunday.
  EXPECT_EQ(first["OnlyOn"].toArray(), QJsonArray({"mon", "sun"}));
  EXPECT_EQ(first["RepeatKind"].toString(), "daily");
  EXPECT_TRUE(records[1].toObject()["AlarmDate"].isNull());
}

TEST_F(TerminalCommands, PlainListShowsControlCharactersVisiblyAndJsonKeepsThem) {
  // A terminal would obey such characters; the first text, for example, would clear the screen.
  // They are shown as ^ and the character 64 places higher, so 27 becomes ^[ and 7 becomes ^G.
  // Delete is ^?, and codes from 128 get M- in front, so 0x9b is M-^[. A line break turns into one
  // space, while ^ itself and accented letters stay as they are.
  const struct {
    QString text;
    const char* listed;
  } cases[] = {
      {QStringLiteral("\x1b[2J\x1b]0;owned\x07title"), "^[[2J^[]0;owned^Gtitle"},
      {QString(QChar(0)) + QStringLiteral("nul"), "^@nul"},
      {QStringLiteral("tab\there"), "tab^Ihere"},
      {QStringLiteral("back\x08\x7f"), "back^H^?"},
      {QString(QChar(0x9b)) + QStringLiteral("31m"), "M-^[31m"},
      {QStringLiteral("two\r\nlines"), "two lines"},
      {QStringLiteral(u"żółw ^ café"), "żółw ^ café"},
  };
  for (const auto& c : cases) {
    core.SetAlarms({MakeAlarm(At(2026, 12, 16, 7, 30), kRepeatNone, c.text)});
    EXPECT_EQ(Run({"--list"}).out, QStringLiteral("2026-12-16 07:30  Wed  once     ") + QString::fromUtf8(c.listed) + u'\n')
        << c.listed;
    const QJsonArray records = QJsonDocument::fromJson(Run({"--list", "--json"}).out.toUtf8()).array();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].toObject()["Content"].toString(), ContentText(core.Alarms[0])) << c.listed;
  }
}

TEST_F(TerminalCommands, LongListStopsWhenTheClientHasGone) {
  core.SetAlarms(AlarmList(100000, MakeAlarm(At(2026, 12, 16, 7, 30), kRepeatDaily, QStringLiteral("many"))));
  for (const bool json : {false, true}) {
    int looks = 0;
    // The callback answers whether the client has gone. Saying yes at once must end the work with
    // no partial list in the answer.
    const TerminalAnswer answer = AnswerTerminalRequest(core, json ? "LIST JSON" : "LIST", [&looks] {
      ++looks;
      return true;
    });
    EXPECT_EQ(looks, 1) << json;  // the first look stops the work
    EXPECT_TRUE(answer.out.isEmpty()) << json;
  }
  int looks = 0;
  const TerminalAnswer answer = AnswerTerminalRequest(core, "LIST", [&looks] {
    ++looks;
    return false;
  });
  // With a client that stays, the callback is asked repeatedly during the work and the list still
  // comes out complete.
  EXPECT_GT(looks, 1);
  EXPECT_EQ(answer.out.count(u'\n'), 100000);
}

TEST(TerminalAnswers, TravelUnchangedAndJunkIsNoAnswer) {
  const TerminalAnswer sent{kExitNotWritten, QStringLiteral("out \"ü\"\n"), QStringLiteral("err\n")};
  const std::optional<TerminalAnswer> got = DecodeAnswer(EncodeAnswer(sent));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->status, sent.status);
  EXPECT_EQ(got->out, sent.out);
  EXPECT_EQ(got->err, sent.err);
  // Both texts hold line ends, yet the encoded answer must stay on a single line.
  EXPECT_FALSE(EncodeAnswer(sent).contains('\n'));
  // A status that is missing or is a string makes the whole answer invalid, even when the rest is
  // proper JSON.
  for (const char* junk : {"", "[]", "{\"out\":\"x\"}", "{\"status\":\"0\"}", "not json"})
    EXPECT_FALSE(DecodeAnswer(junk)) << junk;
}

}  // namespace
}  // namespace chimeron
