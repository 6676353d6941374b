/*
 * Checks the event log: how a line is laid out, when the size limit makes room by dropping a line,
 * what purging and deleting leave, and what happens when writing fails. Events mostly go in
 * through the core's WriteLog, which stamps them with the fixture's fixed clock, and the tests
 * then read the file back; LogLines gives the lines without that stamp. The settings decide the
 * limit and the kinds kept, so they are set before the call that depends on them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "app/log_commands.h"
#include "fakes.h"
#include "log/log_file.h"
#include "log/log_info.h"
#include "log/log_line.h"

namespace chimeron {
namespace {

using namespace test;

class EventLog : public ::testing::Test, public CoreFixture {
 protected:
  void SetUp() override { clock.Set(At(2026, 3, 2, 8, 0, 5)); }
};

TEST_F(EventLog, AlarmLineHasTheFixedLayout) {
  core.SetAlarms({MakeAlarm(At(2006, 3, 15, 7, 30), kRepeatDaily, QStringLiteral("Wake up"))});
  core.WriteLog(0, kMarkAdded);
  const QByteArray bytes = ReadFile(LogPath());
  EXPECT_EQ(bytes, QByteArray("2026-03-02  08:00:05  +  2006-03-15  07:30  0000000  D  Wake up\r\n"));
  // Date, two blanks, time and two blanks take 10 + 2 + 8 + 2 = 22 bytes, which puts the mark at
  // index 22.
  EXPECT_EQ(bytes[22], '+');
}

TEST_F(EventLog, StoredDatesAreWrittenAsTheirCalendarFieldsAcrossDaylightSaving) {
  // Local time is Berlin's: 02:00 to 03:00 on 29 March 2026 does not exist, and 02:00 to 03:00
  // on 25 October 2026 happens twice. A stored date is wall-clock time and is written as it is.
  const struct {
    TDateTime date;
    const char* written;
  } cases[] = {
      {Days(2026, 3, 29, 1, 59), "2026-03-29  01:59"}, {Days(2026, 3, 29, 2, 0), "2026-03-29  02:00"},
      {Days(2026, 3, 29, 2, 15), "2026-03-29  02:15"}, {Days(2026, 3, 29, 2, 59), "2026-03-29  02:59"},
      {Days(2026, 3, 29, 3, 0), "2026-03-29  03:00"},  {Days(2026, 10, 25, 1, 59), "2026-10-25  01:59"},
      {Days(2026, 10, 25, 2, 0), "2026-10-25  02:00"}, {Days(2026, 10, 25, 2, 15), "2026-10-25  02:15"},
      {Days(2026, 10, 25, 2, 59), "2026-10-25  02:59"}, {Days(2026, 10, 25, 3, 0), "2026-10-25  03:00"},
  };
  for (const auto& c : cases) {
    TAlarmRec rec = MakeAlarm(At(2026, 1, 1), kRepeatDaily, QStringLiteral("night"));
    rec.AlarmDate = c.date;
    EXPECT_EQ(AlarmLogLine(At(2026, 3, 2, 8, 0, 5), kMarkAdded, rec).toStdString(),
              std::string("2026-03-02  08:00:05  +  ") + c.written + "  0000000  D  night");
  }
}

// A CRLF pair becomes one blank, not two, while an empty line between two breaks leaves two
// blanks.
TEST_F(EventLog, LineBreaksInTheTextBecomeBlanks) {
  TAlarmRec rec = MakeAlarm(At(2026, 4, 1, 9), kRepeatWeekly, QStringLiteral("Buy\r\nmilk\nand\r\n\r\nbread"));
  rec.OnlyOn = {'1', '0', '1', '0', '0', '0', '0'};
  core.SetAlarms({rec});
  core.WriteLog(0, kMarkRemoved);
  EXPECT_EQ(LogLines(), QStringList({"-  2026-04-01  09:00  1010000  W  Buy milk and  bread"}));
}

TEST_F(EventLog, TextEventAndUtf8Text) {
  core.WriteLog(kMarkFile, QStringLiteral(u"Export: /home/zoë/a.Chimeron"));
  EXPECT_EQ(QString::fromUtf8(ReadFile(LogPath())),
            QStringLiteral(u"2026-03-02  08:00:05  !  Export: /home/zoë/a.Chimeron\r\n"));
}

// The expected results fit size / 1024 plus 1, rounded, and reached when that is at least the
// limit. For 259584 bytes this is 253.5 + 1 = 254.5, which goes down to the even 254 and stays
// under 255; 260608 bytes give 255.5, which goes up to the even 256 and reaches it.
TEST(LogLimit, NearestWholeNumberWithHalvesToEven) {
  const struct {
    qint64 size;
    int maxKB;
    bool reached;
  } cases[] = {
      {0, 16, false},
      {260607, 256, false},  // 255.4999 -> 255
      {260608, 256, true},   // 254.5 KB: 255.5 -> 256
      {259584, 255, false},  // 254.5 -> 254, the even neighbour
      {260096, 255, true},   // 255.0
      {300000, 256, true},
  };
  for (const auto& c : cases) EXPECT_EQ(LogLimitReached(c.size, c.maxKB), c.reached) << c.size;
}

TEST_F(EventLog, AtTheLimitEachWriteDropsOneOldestLine) {
  QByteArray bytes;
  for (int i = 0; i < 200; ++i) bytes += QByteArray("line ") + QByteArray::number(i).rightJustified(3, '0') + QByteArray(70, '.') + "\r\n";
  WriteFile(LogPath(), bytes);  // 15,800 bytes: the limit of 16 KB is reached
  SetSetting(core, &TSettings::LogFileMaxSize, 16);
  core.WriteLog(kMarkFile, QStringLiteral("one"));
  core.WriteLog(kMarkFile, QStringLiteral("two"));
  const QStringList lines = QString::fromUtf8(ReadFile(LogPath())).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 200);
  EXPECT_TRUE(lines.first().startsWith("line 002"));
  EXPECT_TRUE(lines.last().endsWith("!  two"));
}

TEST_F(EventLog, BelowTheLimitNothingIsDropped) {
  WriteFile(LogPath(), "old line\nother line\r\n");
  core.WriteLog(kMarkFile, QStringLiteral("new"));
  const QStringList lines =
      QString::fromUtf8(ReadFile(LogPath())).split(QRegularExpression("\r\n|\n|\r"), Qt::SkipEmptyParts);
  EXPECT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], "old line");
}

TEST_F(EventLog, FailedWriteKeepsTheLogAndIsReported) {
  WriteFile(LogPath(), QByteArray(100, 'x') + "\r\n");
  {
    // The file holds 102 bytes and the new line needs 39, so just 8 of them would fit under 110. A
    // part written must not stay behind. The block ends the limit before the file is checked.
    FileSizeLimit diskFull(110);
    core.WriteLog(kMarkFile, QStringLiteral("does not fit"));
  }
  EXPECT_EQ(ReadFile(LogPath()), QByteArray(100, 'x') + "\r\n");
  EXPECT_EQ(messages.log, QStringList({"error: Writing to file unsuccessful."}));
}

// The log holds +, -, ! and + again. Switching LogEvent3 off removes the ! line and leaves three;
// LogEvent1 then removes both + lines, leaving the - line.
TEST_F(EventLog, PurgeRemovesOnlyTheKindsSwitchedOff) {
  core.SetAlarms({MakeAlarm(At(2026, 4, 1, 9))});
  core.WriteLog(0, kMarkAdded);
  core.WriteLog(0, kMarkRemoved);
  core.WriteLog(kMarkFile, QStringLiteral("Export: x"));
  core.WriteLog(0, kMarkAdded);

  SetSetting(core, &TSettings::LogEvent3, false);
  PurgeLog(core);
  EXPECT_EQ(LogLines().size(), 3);
  for (const QString& line : LogLines()) EXPECT_FALSE(line.startsWith('!'));

  SetSetting(core, &TSettings::LogEvent1, false);
  PurgeLog(core);
  EXPECT_EQ(LogLines().size(), 1);
  EXPECT_TRUE(LogLines()[0].startsWith('-'));
}

TEST_F(EventLog, InfoShowsSizeAndTimesOrDashes) {
  EXPECT_EQ(ReadLogInfo(LogPath()).size, "-");
  EXPECT_FALSE(ReadLogInfo(LogPath()).exists);
  core.WriteLog(kMarkFile, QStringLiteral("first"));
  const LogInfo info = ReadLogInfo(LogPath());
  EXPECT_TRUE(info.exists);
  EXPECT_EQ(info.size, "0.03 KB");  // 32 bytes
  EXPECT_NE(info.modified, "-");
}

TEST_F(EventLog, DeleteAsksFirst) {
  core.WriteLog(kMarkFile, QStringLiteral("first"));
  messages.answer = false;
  EXPECT_FALSE(DeleteLog(core));
  EXPECT_TRUE(QFileInfo::exists(LogPath()));
  messages.answer = true;
  EXPECT_TRUE(DeleteLog(core));
  EXPECT_FALSE(QFileInfo::exists(LogPath()));
  EXPECT_EQ(messages.log.size(), 2);
}

TEST_F(EventLog, LinesAreAppendedToTheSameFileUntilOneMustBeDropped) {
  WriteFile(LogPath(), "written by an editor, without a line end");
  // Looks the file up by its path each time, so a log replaced by a new file would show another
  // inode number even with the same content.
  const auto inode = [&] {
    struct stat st {};
    stat(QFile::encodeName(LogPath()).constData(), &st);
    return st.st_ino;
  };
  const auto created = inode();
  // This write has to end the unfinished line first, or "one" would be joined to it.
  core.WriteLog(kMarkFile, QStringLiteral("one"));
  core.WriteLog(kMarkFile, QStringLiteral("two"));
  EXPECT_EQ(inode(), created);
  EXPECT_EQ(LogLines().size(), 3);
  EXPECT_TRUE(LogLines()[0].endsWith("without a line end"));
  EXPECT_EQ(LogLines()[2], "!  two");

  SetSetting(core, &TSettings::LogFileMaxSize, 16);
  WriteFile(LogPath(), QByteArray(17000, 'x') + "\r\nsecond\r\n");
  core.WriteLog(kMarkFile, QStringLiteral("three"));
  EXPECT_EQ(QString::fromUtf8(ReadFile(LogPath())).section("\r\n", 0, 0), "second");
}

TEST_F(EventLog, LogThatIsAPipeOrFolderIsNeverOpened) {
  QDir().mkpath(DataDir());
  // Opening a pipe for writing alone waits until something reads it, so a write that did not look
  // at the file's kind first could hang here. The last check shows that the pipe was not replaced
  // by a plain file.
  ASSERT_EQ(mkfifo(QFile::encodeName(LogPath()).constData(), 0600), 0);
  core.WriteLog(kMarkFile, QStringLiteral("lost"));
  EXPECT_EQ(messages.log, QStringList({"error: Writing to file unsuccessful."}));
  EXPECT_FALSE(QFileInfo(LogPath()).isFile());
}

}  // namespace
}  // namespace chimeron
