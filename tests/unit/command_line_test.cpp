/*
 * Checks how the program's words are turned into a command, how the words after "--add" fill the
 * editor's fields, and which version and paths the program starts with. ParseCommandLine picks the
 * kind of command and reports an error beside it, while ParseAddArguments does the same for the
 * fields of a new alarm. The functions are called with plain values and no running program, so the
 * tests do not depend on one another.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "state/settings.h"
#include "state/startup_values.h"

namespace chimeron {
namespace {

TEST(CommandLine, QuitWordsInAnyLetterCase) {
  for (const char* word : {"QUIT", "quit", "Quit", "/QUIT", "/quit", "-QUIT", "-qUiT"})
    EXPECT_TRUE(IsQuitArgument(QString::fromLatin1(word))) << word;
  // At most one leading "/" or "-" is accepted, and the rest must be the bare word: a blank, a
  // second dash or a further character makes it something else.
  for (const char* word : {"QUITS", "QUIT2", "--QUIT", "\\QUIT", "", " QUIT", "exit"})
    EXPECT_FALSE(IsQuitArgument(QString::fromLatin1(word))) << word;
}

TEST(CommandLine, OpenWordIsExact) {
  EXPECT_TRUE(IsOpenArgument(QStringLiteral("--open")));
  // Unlike the quit words, this one is compared with its letter case, and a value attached with
  // "=" is not split off.
  for (const char* word : {"--OPEN", "-open", "open", "/open", "--open=1", "--show", ""})
    EXPECT_FALSE(IsOpenArgument(QString::fromLatin1(word))) << word;
}

TEST(CommandLine, CommandsAndTheirErrors) {
  // kind is checked for faulty lines too: "--list --csv" is still List, with an error beside it,
  // whereas an unknown word falls back to Start.
  struct Case {
    QStringList words;
    CommandKind kind;
    bool bad;
  };
  // A quit word wins even behind another command, as in "--list quit". Behind "--add" it does not,
  // or an alarm with the text "QUIT" would end the program. The last case shows that errors in the
  // words after "--add" come out here as well: 2026 has no 29 February.
  const Case cases[] = {
      {{}, CommandKind::Start, false},
      {{"-session", "abc"}, CommandKind::Start, false},  // the toolkit's own
      {{"--help"}, CommandKind::Help, false},
      {{"--version"}, CommandKind::Version, false},
      {{"--show"}, CommandKind::Show, false},
      {{"--open"}, CommandKind::Open, false},
      {{"--list"}, CommandKind::List, false},
      {{"--list", "--json"}, CommandKind::List, false},
      {{"--add", "2026-12-24 18:00", "x"}, CommandKind::Add, false},
      {{"--add", "2026-12-24 18:00", "QUIT"}, CommandKind::Add, false},  // a text, not the word
      {{"--list", "quit"}, CommandKind::Quit, false},
      {{"--help", "/Quit"}, CommandKind::Quit, false},
      {{"--frobnicate"}, CommandKind::Start, true},
      {{"--list", "--csv"}, CommandKind::List, true},
      {{"--list", "--json", "more"}, CommandKind::List, true},
      {{"--show", "now"}, CommandKind::Show, true},
      {{"--open", "now"}, CommandKind::Open, true},
      {{"--add", "2026-02-29 10:00", "x"}, CommandKind::Add, true},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.words);
    const std::string shown = c.words.join(u' ').toStdString();
    EXPECT_EQ(line.kind, c.kind) << shown;
    EXPECT_EQ(!line.error.isEmpty(), c.bad) << shown << ": " << line.error.toStdString();
  }
  EXPECT_TRUE(ParseCommandLine({"--list", "--json"}).json);
  EXPECT_FALSE(ParseCommandLine({"--list"}).json);
  // Just the leading "--add" is taken off; the options stay in their order for ParseAddArguments.
  EXPECT_EQ(ParseCommandLine({"--add", "2026-12-24 18:00", "x", "--before", "5"}).addArguments,
            QStringList({"2026-12-24 18:00", "x", "--before", "5"}));
}

TEST(CommandLine, AddFillsTheEditorFields) {
  const AddRequest request = ParseAddArguments({QStringLiteral("2028-02-29 07:05"), QStringLiteral("Tee"),
                                                QStringLiteral("--repeat"), QStringLiteral("monthly"),
                                                QStringLiteral("--only"), QStringLiteral("SAT,sun"),
                                                QStringLiteral("--before"), QStringLiteral("180"),
                                                QStringLiteral("--after"), QStringLiteral("1")});
  ASSERT_TRUE(request.error.isEmpty()) << request.error.toStdString();
  const EditorFields& f = request.fields;
  EXPECT_EQ(f.date, QDate(2028, 2, 29));
  EXPECT_EQ(f.time, QTime(7, 5));
  EXPECT_EQ(f.content, "Tee");
  EXPECT_EQ(f.repeatKind, kRepeatMonthly);
  // Places 5 and 6 are Saturday and Sunday, counted from Monday at 0; the names are accepted in
  // either letter case.
  EXPECT_EQ(f.onlyOn, (std::array<bool, 7>{false, false, false, false, false, true, true}));
  EXPECT_TRUE(f.remindBefore);
  // 180 minutes is the longest lead accepted; 181 is refused in the next test.
  EXPECT_EQ(f.beforeMinutes, 180);
  EXPECT_TRUE(f.remindAfter);
  EXPECT_EQ(f.afterMinutes, 1);
  const EditorFields plain = ParseAddArguments({QStringLiteral("2026-12-24 18:00"), QStringLiteral("x")}).fields;
  EXPECT_EQ(plain.repeatKind, kRepeatNone);
  EXPECT_FALSE(plain.remindBefore);
  EXPECT_FALSE(plain.remindAfter);
}

TEST(CommandLine, AddChecksAsTheEditorLimits) {
  const QString at = QStringLiteral("2026-12-24 18:00");
  const auto error = [](const QStringList& arguments) { return ParseAddArguments(arguments).error; };
  // The text limit counts bytes, not characters.
  EXPECT_TRUE(error({at, QString(255, u'x')}).isEmpty());
  EXPECT_FALSE(error({at, QString(256, u'x')}).isEmpty());
  // U+00E9 takes two bytes in UTF-8, so 127 of them and one "x" make 255 bytes and just fit. 128
  // of them make 256 and are refused, although that is far fewer than 255 characters.
  EXPECT_TRUE(error({at, QString(127, QChar(0xE9)) + u'x'}).isEmpty());
  EXPECT_FALSE(error({at, QString(128, QChar(0xE9))}).isEmpty());
  // The first minute of 2000 is the earliest accepted; a minute before it is among the bad dates
  // below.
  EXPECT_TRUE(error({QStringLiteral("2000-01-01 00:00"), QStringLiteral("x")}).isEmpty());
  for (const char* good : {"2030-01-02 00:00", "2030-12-24 18:00", "9999-12-31 23:59"})
    EXPECT_TRUE(error({QString::fromLatin1(good), QStringLiteral("x")}).isEmpty()) << good;
  // The form is fixed as well as the range: "8:00" lacks its leading zero, "T" is not taken for
  // the blank, and a date needs its time.
  for (const char* bad : {"1999-12-31 23:59", "10000-01-01 00:00", "2026-04-31 10:00", "2026-12-24 18:60",
                          "2026-12-24 24:00", "2026-12-24 8:00", "2026-12-24T18:00", "2026-12-24", " 2026-12-24 18:00"})
    EXPECT_FALSE(error({QString::fromLatin1(bad), QStringLiteral("x")}).isEmpty()) << bad;
  // In turn: no text, an empty text, too many minutes, minutes that are no number, an empty
  // weekday list, an unknown repeat word, a stray word and an option without its value.
  for (const QStringList& bad : {QStringList{at}, QStringList{at, QString()}, QStringList{at, "x", "--before", "181"},
                                 QStringList{at, "x", "--after", "ten"}, QStringList{at, "x", "--only", ""},
                                 QStringList{at, "x", "--repeat", "off"}, QStringList{at, "x", "extra"},
                                 QStringList{at, "x", "--repeat"}})
    EXPECT_FALSE(error(bad).isEmpty()) << bad.join(u' ').toStdString();
}

TEST(StartupValues, VersionAndPaths) {
  EXPECT_EQ(VersionString(false), "2.0.0");
  EXPECT_EQ(VersionString(true), "2.0.0.0");
  TSettings s;
  EXPECT_EQ(AlarmsFilePathFor(s, "/d/Chimeron"), "/d/Chimeron/My Alarms.Chimeron");
  s.AlarmsFile = "/elsewhere/x.Chimeron";
  // A path in AlarmsFile has no effect by itself; it is used once AlarmsFileStart is switched on
  // too.
  EXPECT_EQ(AlarmsFilePathFor(s, "/d/Chimeron"), "/d/Chimeron/My Alarms.Chimeron");
  s.AlarmsFileStart = true;
  EXPECT_EQ(AlarmsFilePathFor(s, "/d/Chimeron"), "/elsewhere/x.Chimeron");
  EXPECT_EQ(LogFilePathFor("/d/Chimeron"), "/d/Chimeron/Chimeron.log");
  // A folder that does not exist gives an empty name, not a path to a file that is not there.
  EXPECT_TRUE(DefaultSoundFile("/no/such/folder").isEmpty());
}

}  // namespace
}  // namespace chimeron
