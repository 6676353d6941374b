#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "alarms/alarms_file.h"
#include "fakes.h"

namespace chimeron {
namespace {

using namespace test;

class AlarmsFile : public ::testing::Test, public CoreFixture {};

TEST_F(AlarmsFile, ValidityDependsOnSizeOnly) {
  const struct {
    int size;
    bool valid;
  } cases[] = {{0, false}, {302, false}, {303, true}, {304, false}, {606, true}};
  for (const auto& c : cases) {
    const QString path = dir_.path() + QStringLiteral("/f%1.Chimeron").arg(c.size);
    WriteFile(path, QByteArray(c.size, '\x7f'));
    EXPECT_EQ(IsValidAlarmsFile(path), c.valid) << c.size;
  }
  EXPECT_FALSE(IsValidAlarmsFile(dir_.path() + QStringLiteral("/missing.Chimeron")));
  EXPECT_FALSE(IsValidAlarmsFile(dir_.path()));
}

TEST_F(AlarmsFile, TwoAlarmsMake606BytesAndLoadBackInFileOrder) {
  core.Alarms = {MakeAlarm(At(2026, 5, 4, 10), kRepeatDaily, QStringLiteral("later")),
                 MakeAlarm(At(2026, 5, 4, 9), kRepeatNone, QStringLiteral("earlier"))};
  ASSERT_TRUE(core.SaveAlarms());
  EXPECT_EQ(QFileInfo(AlarmsPath()).size(), 606);
  const AlarmList saved = core.Alarms;
  core.Alarms.clear();
  core.LoadAlarms();
  EXPECT_EQ(core.Alarms, saved);
  EXPECT_TRUE(messages.log.isEmpty());
}

TEST_F(AlarmsFile, MissingFileLeavesTheListAsItWas) {
  core.LoadAlarms();
  EXPECT_TRUE(core.Alarms.empty());
  EXPECT_TRUE(messages.log.isEmpty());
}

TEST_F(AlarmsFile, DamagedFileIsReportedAndLoadsNothing) {
  WriteFile(AlarmsPath(), QByteArray(304, '1'));
  core.LoadAlarms();
  EXPECT_TRUE(core.Alarms.empty());
  EXPECT_EQ(messages.log, QStringList({"error: " + core.texts.Messages.TextWrongFile}));
}

TEST_F(AlarmsFile, ReadOnlyFileLoads) {
  core.Alarms = {MakeAlarm(At(2026, 5, 4, 10))};
  ASSERT_TRUE(core.SaveAlarms());
  QFile::setPermissions(AlarmsPath(), QFileDevice::ReadOwner);
  core.Alarms.clear();
  core.LoadAlarms();
  EXPECT_EQ(core.Alarms.size(), 1u);
}

TEST_F(AlarmsFile, DeletingTheLastAlarmRemovesFileAndEmptyDataDir) {
  core.Alarms = {MakeAlarm(At(2026, 5, 4, 10))};
  ASSERT_TRUE(core.SaveAlarms());
  core.Alarms.clear();
  ASSERT_TRUE(core.SaveAlarms());
  EXPECT_FALSE(QFileInfo::exists(AlarmsPath()));
  EXPECT_FALSE(QFileInfo::exists(DataDir()));
}

TEST_F(AlarmsFile, DataDirStaysWhileTheLogLivesThere) {
  core.Alarms = {MakeAlarm(At(2026, 5, 4, 10))};
  core.WriteLog(0, '+');
  core.Alarms.clear();
  ASSERT_TRUE(core.SaveAlarms());
  EXPECT_FALSE(QFileInfo::exists(AlarmsPath()));
  EXPECT_TRUE(QFileInfo::exists(LogPath()));
}

TEST_F(AlarmsFile, FailedSaveKeepsTheOldFileAndReportsIt) {
  core.Alarms = {MakeAlarm(At(2026, 5, 4, 10), kRepeatNone, QStringLiteral("kept"))};
  ASSERT_TRUE(core.SaveAlarms());
  const QByteArray before = ReadFile(AlarmsPath());

  core.Alarms.push_back(MakeAlarm(At(2026, 5, 5, 10)));
  {
    FileSizeLimit diskFull(400);  // room for one record, not for two
    EXPECT_FALSE(core.SaveAlarms());
  }
  EXPECT_EQ(ReadFile(AlarmsPath()), before);
  EXPECT_EQ(core.Alarms.size(), 2u);
  EXPECT_EQ(messages.log, QStringList({"error: " + core.texts.Messages.TextWriteFileError}));
}

TEST_F(AlarmsFile, FailedSaveIntoAMissingFolderKeepsTheOldFile) {
  // Works whatever the user's rights: the alarms file lives below a plain file, not a folder.
  WriteFile(dir_.path() + QStringLiteral("/blocker"), "x");
  core.Values.AlarmsFilePath = dir_.path() + QStringLiteral("/blocker/My Alarms.Chimeron");
  core.Alarms = {MakeAlarm(At(2026, 5, 4, 10))};
  EXPECT_FALSE(core.SaveAlarms());
  EXPECT_EQ(messages.log, QStringList({"error: " + core.texts.Messages.TextWriteFileError}));
  EXPECT_EQ(core.Alarms.size(), 1u);
}

TEST_F(AlarmsFile, DamagedFileMovesAsideButNeverOverAnOldOne) {
  WriteFile(AlarmsPath(), QByteArray(304, '1'));
  EXPECT_TRUE(MoveDamagedAlarmsFile(AlarmsPath()));
  EXPECT_EQ(QFileInfo(AlarmsPath() + ".old").size(), 304);

  WriteFile(AlarmsPath(), QByteArray(10, '2'));
  EXPECT_FALSE(MoveDamagedAlarmsFile(AlarmsPath()));
  EXPECT_EQ(QFileInfo(AlarmsPath() + ".old").size(), 304);
  EXPECT_EQ(QFileInfo(AlarmsPath()).size(), 10);
}

}  // namespace
}  // namespace chimeron
