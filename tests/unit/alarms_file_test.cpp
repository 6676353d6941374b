/*
 * Exercises how the alarm list is written to and read from its file, using real files in the
 * fixture's own folder. The list travels from core through a save to disk and back through a load,
 * and the tests look at the bytes, the list and the reported messages. The file is a plain row of
 * 303-byte records, so damage is imitated by a length that does not divide evenly. Failures are
 * brought about by real means: a file-size limit, a plain file where a folder is needed, a pipe,
 * and a child process killed while writing.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "alarms/alarms_file.h"
#include "alarms/atomic_file.h"
#include "alarms/file_copy.h"
#include "fakes.h"

namespace chimeron {
namespace {

using namespace test;

class AlarmsFile : public ::testing::Test, public CoreFixture {};

TEST_F(AlarmsFile, ValidityDependsOnSizeOnly) {
  // A valid size is a whole, non-zero number of 303-byte records: 606 is two records, 304 leaves
  // one byte over, and 0 is refused although it divides evenly. The filler byte is the same
  // throughout, so the contents cannot explain a difference.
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
  core.SetAlarms({MakeAlarm(At(2026, 5, 4, 10), kRepeatDaily, QStringLiteral("later")),
                  MakeAlarm(At(2026, 5, 4, 9), kRepeatNone, QStringLiteral("earlier"))});
  ASSERT_TRUE(core.SaveAlarms());
  EXPECT_EQ(QFileInfo(AlarmsPath()).size(), 606);
  // Taken after the save, so the comparison is with what core held once the file was written. The
  // 10:00 alarm goes in ahead of the 09:00 one so that a load that sorted by date would be
  // noticed.
  const AlarmList saved = core.Alarms;
  core.SetAlarms({});
  core.LoadAlarms();
  EXPECT_EQ(core.Alarms, saved);
  EXPECT_TRUE(messages.log.isEmpty());
}

// The file is read in blocks of a few hundred records: a list longer than a block loads whole
// and in order, and a stray byte at the very end still makes the whole file unusable.
TEST_F(AlarmsFile, ListLongerThanAReadBlockLoadsWholeAndAStrayLastByteSpoilsIt) {
  AlarmList many;
  // 1000 records make 303,000 bytes. Each has its own minute and text, so a lost, doubled or
  // misplaced block shows up in the comparison.
  for (int i = 0; i < 1000; ++i)
    many.push_back(MakeAlarm(At(2026, 5, 4, 9).addSecs(60 * i), kRepeatNone, QStringLiteral("alarm %1").arg(i)));
  core.SetAlarms(many);
  ASSERT_TRUE(core.SaveAlarms());
  AlarmList loaded;
  ASSERT_EQ(ReadAlarmsFile(AlarmsPath(), loaded), ReadResult::Loaded);
  EXPECT_EQ(loaded, many);

  QFile file(AlarmsPath());
  ASSERT_TRUE(file.open(QIODevice::Append));
  file.write("x", 1);
  file.close();
  // The list starts with one record so that "left alone" can be told from "cleared". The stray
  // byte comes after 1000 good records, and none of those may reach the caller when the result is
  // Invalid.
  AlarmList untouched = {many.front()};
  EXPECT_EQ(ReadAlarmsFile(AlarmsPath(), untouched), ReadResult::Invalid);
  EXPECT_EQ(untouched, AlarmList{many.front()});
}

TEST_F(AlarmsFile, MissingFileLeavesTheListAsItWas) {
  core.LoadAlarms();
  EXPECT_TRUE(core.Alarms.empty());
  // Having no file yet is a normal state and is not reported, unlike the damaged file in the next
  // test.
  EXPECT_TRUE(messages.log.isEmpty());
}

TEST_F(AlarmsFile, DamagedFileIsReportedAndLoadsNothing) {
  WriteFile(AlarmsPath(), QByteArray(304, '1'));
  core.LoadAlarms();
  EXPECT_TRUE(core.Alarms.empty());
  EXPECT_EQ(messages.log, QStringList({"error: " + core.texts.Messages.TextWrongFile}));
}

TEST_F(AlarmsFile, ReadOnlyFileLoads) {
  core.SetAlarms({MakeAlarm(At(2026, 5, 4, 10))});
  ASSERT_TRUE(core.SaveAlarms());
  // Loading must ask for read access alone; opening the file for writing as well would fail here
  // for an ordinary user.
  QFile::setPermissions(AlarmsPath(), QFileDevice::ReadOwner);
  core.SetAlarms({});
  core.LoadAlarms();
  EXPECT_EQ(core.Alarms.size(), 1u);
}

TEST_F(AlarmsFile, DeletingTheLastAlarmRemovesFileAndEmptyDataDir) {
  core.SetAlarms({MakeAlarm(At(2026, 5, 4, 10))});
  ASSERT_TRUE(core.SaveAlarms());
  // An empty list is stored as no file at all, because a file of zero bytes would count as damaged
  // at the next load. The folder can disappear only if the save also clears away the ids file it
  // keeps beside the list.
  core.SetAlarms({});
  ASSERT_TRUE(core.SaveAlarms());
  EXPECT_FALSE(QFileInfo::exists(AlarmsPath()));
  EXPECT_FALSE(QFileInfo::exists(DataDir()));
}

TEST_F(AlarmsFile, DataDirStaysWhileTheLogLivesThere) {
  core.SetAlarms({MakeAlarm(At(2026, 5, 4, 10))});
  core.WriteLog(0, '+');
  core.SetAlarms({});
  ASSERT_TRUE(core.SaveAlarms());
  EXPECT_FALSE(QFileInfo::exists(AlarmsPath()));
  EXPECT_TRUE(QFileInfo::exists(LogPath()));
}

TEST_F(AlarmsFile, FailedSaveKeepsTheOldFileAndReportsIt) {
  core.SetAlarms({MakeAlarm(At(2026, 5, 4, 10), kRepeatNone, QStringLiteral("kept"))});
  ASSERT_TRUE(core.SaveAlarms());
  const QByteArray before = ReadFile(AlarmsPath());

  {
    // Two records need 606 bytes, so the write breaks off at 400. The block confines the limit to
    // this one save.
    FileSizeLimit diskFull(400);  // room for one record, not for two
    core.AppendAlarms({MakeAlarm(At(2026, 5, 5, 10))});  // saved as it changes
    EXPECT_FALSE(core.AlarmsSaved());
  }
  EXPECT_EQ(ReadFile(AlarmsPath()), before);
  // A failed save does not take the change back: memory holds both alarms while the file still
  // holds one.
  EXPECT_EQ(core.Alarms.size(), 2u);
  EXPECT_EQ(messages.log, QStringList({"error: " + core.texts.Messages.TextWriteFileError}));
}

TEST_F(AlarmsFile, FailedSaveIntoAMissingFolderKeepsTheOldFile) {
  // Works whatever the user's rights: the alarms file lives below a plain file, not a folder.
  WriteFile(dir_.path() + QStringLiteral("/blocker"), "x");
  core.Values.AlarmsFilePath = dir_.path() + QStringLiteral("/blocker/My Alarms.Chimeron");
  core.SetAlarms({MakeAlarm(At(2026, 5, 4, 10))});
  EXPECT_FALSE(core.SaveAlarms());
  EXPECT_EQ(messages.log, QStringList({"error: " + core.texts.Messages.TextWriteFileError}));
  EXPECT_EQ(core.Alarms.size(), 1u);
}

TEST_F(AlarmsFile, DamagedFileMovesAsideButNeverOverAnOldOne) {
  WriteFile(AlarmsPath(), QByteArray(304, '1'));
  EXPECT_TRUE(MoveDamagedAlarmsFile(AlarmsPath()));
  EXPECT_EQ(QFileInfo(AlarmsPath() + ".old").size(), 304);

  // The second damaged file finds the .old name taken. Moving it anyway would destroy the list put
  // aside earlier, so the move is refused and both files stay; the sizes 304 and 10 tell them
  // apart.
  WriteFile(AlarmsPath(), QByteArray(10, '2'));
  EXPECT_FALSE(MoveDamagedAlarmsFile(AlarmsPath()));
  EXPECT_EQ(QFileInfo(AlarmsPath() + ".old").size(), 304);
  EXPECT_EQ(QFileInfo(AlarmsPath()).size(), 10);
}

// What a folder listing or a setting may name besides a regular file; none is ever opened.
enum class Node { Fifo, Folder };

// Makes the parent folder first, since mkfifo does not. The return type must stay void because the
// ASSERT macros leave the function with a bare return; after such a failure the calling test still
// goes on.
void MakeNode(const QString& path, Node node) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  if (node == Node::Fifo)
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  else
    ASSERT_TRUE(QDir().mkpath(path));
}

TEST_F(AlarmsFile, PipeOrFolderAsAlarmsFileIsReportedAndLeftInPlace) {
  for (const Node node : {Node::Fifo, Node::Folder}) {
    core.Values.AlarmsFilePath = DataDir() + QStringLiteral("/node%1.Chimeron").arg(int(node));
    MakeNode(AlarmsPath(), node);
    messages.log.clear();
    // Opening a pipe for reading normally waits until someone writes to it, so code that opened
    // this one would hang the test. The checks before LoadAlarms must also stay quiet, as exactly
    // one error is expected for the round.
    EXPECT_FALSE(IsValidAlarmsFile(AlarmsPath()));
    EXPECT_FALSE(MoveDamagedAlarmsFile(AlarmsPath()));
    EXPECT_FALSE(QFileInfo::exists(AlarmsPath() + ".old"));
    core.LoadAlarms();
    EXPECT_EQ(messages.log, QStringList({"error: " + core.texts.Messages.TextWrongFile}));
    core.SetAlarms({});
    EXPECT_FALSE(core.SaveAlarms());  // an empty list would remove a file of ours
    core.SetAlarms({MakeAlarm(At(2026, 5, 4, 10))});
    EXPECT_FALSE(core.SaveAlarms());
    const QFileInfo still(AlarmsPath());
    EXPECT_TRUE(still.exists() && !still.isFile()) << int(node);
  }
}

TEST_F(AlarmsFile, CopiesReadOnlyRegularFiles) {
  const QString pipe = dir_.path() + QStringLiteral("/pipe.Chimeron");
  MakeNode(pipe, Node::Fifo);
  const QString target = dir_.path() + QStringLiteral("/copy.Chimeron");
  // The source has to be refused before the target is touched: here no target may appear, and
  // below an existing one must keep its contents.
  EXPECT_FALSE(CopyFileReplacing(pipe, target));
  EXPECT_FALSE(QFileInfo::exists(target));
  WriteFile(target, "kept");
  EXPECT_FALSE(CopyFileReplacing(dir_.path(), target));
  EXPECT_EQ(ReadFile(target), "kept");
}

// Where the system offers unnamed temporaries the killed writer leaves nothing; elsewhere, or when
// it dies between naming its temporary and renaming it, the next start removes what is left.
TEST_F(AlarmsFile, WriteKilledHalfWayLeavesNothingThatTheNextStartKeeps) {
  core.SetAlarms({MakeAlarm(At(2026, 5, 4, 10), kRepeatNone, QStringLiteral("kept"))});
  ASSERT_TRUE(core.SaveAlarms());
  const QByteArray before = ReadFile(AlarmsPath());
  // The kill has to hit a separate process so that this one lives on to inspect the files. The
  // child leaves through _exit if it survives the write, and so never runs on into the checks and
  // clean-up meant for the parent.
  const pid_t child = fork();
  if (child == 0) {
    // The file-size limit kills the writer in the middle of its temporary file.
    rlimit limit{100, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The default action of SIGXFSZ also dumps core, which would leave a stray file behind.
    rlimit noCoreFile{0, 0};
    setrlimit(RLIMIT_CORE, &noCoreFile);
    // Three records are 909 bytes against a limit of 100. If the signal were ignored, the write
    // would merely fail with an error, the child would exit normally and the WIFSIGNALED check
    // would not hold.
    signal(SIGXFSZ, SIG_DFL);
    WriteAlarmsFile(AlarmsPath(), DataDir(), AlarmList(3, core.Alarms[0]));
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(ReadFile(AlarmsPath()), before);
  // Leftovers are recognised by their whole name: the file's name, a dot, six letters or digits,
  // then the ending. The user's files below each miss this somewhere: "1" is too short, "Xy3-Zw"
  // has a hyphen, "Ab12Cd.chimeron-tmp" has no file name in front, and one ending is in capitals.
  WriteFile(DataDir() + "/My Alarms.Chimeron.Ab12Cd.chimeron-tmp", "half a list");
  WriteFile(DataDir() + "/Chimeron.log.Xy34Zw.chimeron-tmp", "half a log");

  const QStringList users = {"My Alarms.Chimeron.backup", "My Alarms.Chimeron.old", "notes.chimeron-tmp",
                             "Chimeron.log.1.chimeron-tmp", "Chimeron.log.Xy34Zw.CHIMERON-TMP",
                             "Ab12Cd.chimeron-tmp", "Chimeron.log.Xy3-Zw.chimeron-tmp"};
  for (const QString& name : users) WriteFile(DataDir() + '/' + name, "the user's");
  RemoveStaleTemporaries(DataDir());
  QStringList expected = users;
  expected << "My Alarms.Chimeron" << "My Alarms.Chimeron.ids";
  // entryList returns the names in order, so the expected ones are sorted too. Comparing whole
  // lists catches a file removed by mistake as well as one left over.
  expected.sort();
  EXPECT_EQ(QDir(DataDir()).entryList(QDir::Files), expected);
  EXPECT_EQ(ReadFile(AlarmsPath()), before);
}

TEST_F(AlarmsFile, ReplacingKeepsTheFilesPermissionsAndLinks) {
  WriteFile(AlarmsPath(), QByteArray(303, '1'));
  // 0640 is neither the 0600 of a private temporary nor the common default of 0644, so a mode that
  // was not carried over shows up.
  chmod(QFile::encodeName(AlarmsPath()).constData(), 0640);
  const QString link = dir_.path() + QStringLiteral("/link.Chimeron");
  ASSERT_TRUE(QFile::link(AlarmsPath(), link));
  // The write goes through the link and must reach the file it points to. Renaming a temporary
  // over the link itself would turn it into a plain file and leave the target at 303 bytes.
  ASSERT_TRUE(ReplaceFileContents(link, QByteArray(606, '2')));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(QFileInfo(AlarmsPath()).size(), 606);
  struct stat st {};
  ASSERT_EQ(stat(QFile::encodeName(AlarmsPath()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace
}  // namespace chimeron
