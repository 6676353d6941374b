/*
 * Checks the export and import commands and the comparison of two file names against real files in
 * a temporary folder. A typical test fills the list, saves it, runs one command, then looks at the
 * files, the recorded messages and the log. Setting the list does not write it to disk, so the
 * save has to come before an export that should succeed.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "alarms/file_copy.h"
#include "app/file_commands.h"
#include "fakes.h"

namespace chimeron {
namespace {

using namespace test;

class FileCommands : public ::testing::Test, public CoreFixture {
 protected:
  QString Path(const char* name) const { return dir_.path() + QLatin1Char('/') + QLatin1String(name); }
};

// The extension is matched without regard to case, so backup.CHIMERON stays as typed. Another
// extension is kept and the new one follows it: backup.txt becomes backup.txt.Chimeron. With the
// alarms filter off the name is left alone.
TEST(ExportTargetName, AppendsTheExtensionOnlyWhenMissing) {
  const struct {
    const char* chosen;
    bool alarmsFilter;
    const char* target;
  } cases[] = {
      {"/d/backup", true, "/d/backup.Chimeron"},
      {"/d/backup.chimeron", true, "/d/backup.chimeron"},
      {"/d/backup.CHIMERON", true, "/d/backup.CHIMERON"},
      {"/d/backup.txt", true, "/d/backup.txt.Chimeron"},
      {"/d/backup.txt", false, "/d/backup.txt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExportTargetName(QString::fromLatin1(c.chosen), c.alarmsFilter), QString::fromLatin1(c.target));
}

TEST_F(FileCommands, ExportCopiesTellsAndLogs) {
  core.SetAlarms({MakeAlarm(At(2026, 5, 4, 10))});
  core.SaveAlarms();
  ExportAlarms(core, Path("backup"), true);
  EXPECT_EQ(ReadFile(Path("backup.Chimeron")), ReadFile(AlarmsPath()));
  EXPECT_EQ(messages.log, QStringList({"notice: Information: File has been exported."}));
  EXPECT_EQ(LogLines(), QStringList({"!  Export: " + Path("backup.Chimeron")}));
}

TEST_F(FileCommands, ExportWithoutAlarmsFailsUnlessAnEarlierExportIsThere) {
  ExportAlarms(core, Path("backup"), true);
  EXPECT_EQ(messages.log, QStringList({"error: Error occurred while exporting file."}));
  EXPECT_FALSE(QFileInfo::exists(Path("backup.Chimeron")));

  // There is still no alarms file here; the second export ends differently only because its target
  // now exists.
  WriteFile(Path("backup.Chimeron"), QByteArray(303, '0'));
  messages.log.clear();
  ExportAlarms(core, Path("backup"), true);
  EXPECT_EQ(messages.log, QStringList({"notice: Information: File has been exported."}));
}

TEST_F(FileCommands, ExportLogsNothingWhenFileEventsAreOff) {
  SetSetting(core, &TSettings::LogEvent3, false);
  core.SetAlarms({MakeAlarm(At(2026, 5, 4, 10))});
  core.SaveAlarms();
  ExportAlarms(core, Path("backup"), true);
  // The log must not even be created, which is stricter than finding no export line in it.
  EXPECT_FALSE(QFileInfo::exists(LogPath()));
}

TEST_F(FileCommands, ImportReplacesEveryAlarmAndLogs) {
  core.SetAlarms({MakeAlarm(At(2026, 5, 4, 10), kRepeatNone, QStringLiteral("old"))});
  core.SaveAlarms();
  // The second alarm shares its minute with the old one, so a merge by date or an append would
  // show up as a different list.
  AlarmList other = {MakeAlarm(At(2026, 6, 1, 8), kRepeatDaily, QStringLiteral("new one")),
                     MakeAlarm(At(2026, 5, 4, 10), kRepeatNone, QStringLiteral("same minute"))};
  CoreFixture source;
  source.core.SetAlarms(other);
  // The second core has a folder of its own; its path is redirected before the save so that the
  // file lands where this test imports from.
  source.core.Values.AlarmsFilePath = Path("import.Chimeron");
  source.core.SaveAlarms();

  ImportAlarms(core, Path("import.Chimeron"));
  EXPECT_EQ(core.Alarms, other);
  EXPECT_EQ(FileAlarms(), other);
  EXPECT_EQ(messages.log, QStringList({"notice: Information: File has been imported."}));
  EXPECT_EQ(LogLines(), QStringList({"!  Import: " + Path("import.Chimeron")}));
  EXPECT_TRUE(view.trayHint.startsWith("Chimeron\n"));
}

TEST_F(FileCommands, ImportOfTheAlarmsFileItselfReloadsIt) {
  core.SetAlarms({MakeAlarm(At(2026, 5, 4, 10))});
  core.SaveAlarms();
  const AlarmList saved = core.Alarms;
  // Empties the list in memory only; the file keeps the alarm that the import must bring back.
  core.SetAlarms({});
  // The detour through .. makes the name differ as text from the alarms file's usual path.
  ImportAlarms(core, DataDir() + "/../Chimeron/My Alarms.Chimeron");
  EXPECT_EQ(core.Alarms, saved);
  EXPECT_EQ(messages.log, QStringList({"notice: Information: File has been imported."}));
}

TEST_F(FileCommands, ImportOfAMissingOrDamagedFileChangesNothing) {
  core.SetAlarms({MakeAlarm(At(2026, 5, 4, 10))});
  core.SaveAlarms();
  // Taken before both failing imports, so the comparison at the end proves that neither rewrote
  // the file.
  const QByteArray before = ReadFile(AlarmsPath());

  ImportAlarms(core, Path("nothing.Chimeron"));
  WriteFile(Path("broken.Chimeron"), QByteArray(304, '0'));
  ImportAlarms(core, Path("broken.Chimeron"));

  EXPECT_EQ(messages.log, QStringList({"error: Incorrect path or file name.",
                                       "error: File not matching the current version of Chimeron or damaged."}));
  EXPECT_EQ(ReadFile(AlarmsPath()), before);
  EXPECT_EQ(core.Alarms.size(), 1u);
}

TEST(IsSameFile, NamesDifferingInCaseAreDifferentFiles) {
  QTemporaryDir dir;
  WriteFile(dir.path() + "/a.Chimeron", "x");
  // Needs a file system that tells upper from lower case; elsewhere this would overwrite the first
  // file.
  WriteFile(dir.path() + "/A.chimeron", "y");
  EXPECT_FALSE(IsSameFile(dir.path() + "/a.Chimeron", dir.path() + "/A.chimeron"));
  EXPECT_TRUE(IsSameFile(dir.path() + "/a.Chimeron", dir.path() + "/./a.Chimeron"));
  QFile::link(dir.path() + "/a.Chimeron", dir.path() + "/link");
  EXPECT_TRUE(IsSameFile(dir.path() + "/link", dir.path() + "/a.Chimeron"));
}

}  // namespace
}  // namespace chimeron
