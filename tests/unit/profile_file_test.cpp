/*
 * Pins down how language files made of sections and key=value lines are read, from bytes or from a
 * path, with a default for a key that is not found. Names match without regard to case, the first
 * occurrence of a key wins even across repeated sections, and the encoding is judged line by line.
 * The later tests cover value length, file size, parsing of one section alone, and paths that are
 * no regular file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "fakes.h"
#include "i18n/profile_file.h"

namespace chimeron {
namespace {

struct ReaderCase {
  // Becomes part of the test's name, so GoogleTest needs it unique and free of blanks and
  // punctuation.
  const char* name;
  QByteArray file;
  const char* section;
  const char* key;
  // An empty QString expects a key that is there without a value.
  QString expected;  // "<default>" when the key must read as its default
};

class ProfileReader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ProfileReader, ReadsByThePlatformRules) {
  const ReaderCase& c = GetParam();
  const ProfileFile profile = ProfileFile::Parse(c.file);
  EXPECT_EQ(profile.Read(QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                         QStringLiteral("<default>")),
            c.expected);
}

// In the UTF-8 rows a and d are written as \x61\x64, because as plain letters they would be read
// as further hex digits of \x82. BinaryBytes gives its length of 12, as its leading zero byte
// would otherwise end the array at once.
INSTANTIATE_TEST_SUITE_P(
    Rules, ProfileReader,
    ::testing::Values(
        ReaderCase{"CaseOfNames", "[mainform]\nLISTVIEWDATE=Datum\n", "MainForm", "ListViewDate",
                   QStringLiteral("Datum")},
        ReaderCase{"FirstOccurrenceWins", "[A]\nk=one\nk=two\n[a]\nK=three\n", "A", "k",
                   QStringLiteral("one")},
        ReaderCase{"BlanksAroundNamesAndValue", "  [ A ]  \n  k  =   a b ; not a comment  \n", "A",
                   "k", QStringLiteral("a b ; not a comment")},
        ReaderCase{"EqualsInsideValue", "[A]\nk=x=y\n", "A", "k", QStringLiteral("x=y")},
        ReaderCase{"EmptyValueIsNotMissing", "[A]\nk=\n", "A", "k", QString()},
        ReaderCase{"ByteOrderMark", "\xEF\xBB\xBF[A]\nk=v\n", "A", "k", QStringLiteral("v")},
        ReaderCase{"CrLf", "[A]\r\nk=v\r\nm=w\r\n", "A", "m", QStringLiteral("w")},
        ReaderCase{"Utf8Line", "[A]\nk=Zak\xC5\x82\x61\x64ka\n", "A", "k",
                   QStringLiteral(u"Zakładka")},
        ReaderCase{"Windows1252Line", "[A]\nk=caf\xE9 \x80\n", "A", "k", QStringLiteral(u"café €")},
        ReaderCase{"Utf8LineBesideAWindows1252One", "[A]\nk=Zak\xC5\x82\x61\x64ka\nm=caf\xE9\n", "A", "k",
                   QStringLiteral(u"Zakładka")},
        ReaderCase{"ByteOrderMarkStartingALaterLine", "[A]\n\xEF\xBB\xBFk=v\n", "A", "k", QStringLiteral("v")},
        ReaderCase{"LineWithoutEquals", "[A]\nk\nm=v\n", "A", "k", QStringLiteral("<default>")},
        ReaderCase{"KeyOutsideAnySection", "k=v\n[A]\n", "A", "k", QStringLiteral("<default>")},
        ReaderCase{"UnclosedSectionHidesItsKeys", "[A\nk=v\n", "A", "k",
                   QStringLiteral("<default>")},
        ReaderCase{"OtherSection", "[B]\nk=v\n", "A", "k", QStringLiteral("<default>")},
        ReaderCase{"LastLineWithoutBreak", "[A]\nk=v", "A", "k", QStringLiteral("v")},
        ReaderCase{"BinaryBytes", QByteArray("\0\xFF\xFE=\x01[\nk\0=v\n", 12), "A", "k",
                   QStringLiteral("<default>")}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

TEST(ProfileReaderLimits, LongLinesAreReadAndLongValuesCut) {
  QByteArray bytes = "[A]\nk=" + QByteArray(5000, 'x') + "\n";
  // A character outside the basic plane (two UTF-16 units) across the cut is not split.
  bytes += "emoji=" + QByteArray(4095, 'y') + "\xF0\x9F\x94\x94" + "\n";
  bytes += "short= " + QByteArray(4096, 'z') + " \n";
  // A line of 921,600 bytes without an equals sign must be passed over without losing the section
  // after it.
  bytes += QByteArray(900 * 1024, '#') + "\n[B]\nz=end\n";
  const ProfileFile profile = ProfileFile::Parse(bytes);
  EXPECT_EQ(profile.Read("A", "k", {}), QString(4096, u'x'));
  // 4095 units plus a pair make 4097; a cut at 4096 would leave half of the pair, so the whole
  // character goes.
  EXPECT_EQ(profile.Read("A", "emoji", {}), QString(4095, u'y'));
  // The blanks are trimmed before the length is measured, so all 4096 characters stay.
  EXPECT_EQ(profile.Read("A", "short", {}), QString(4096, u'z'));
  EXPECT_EQ(profile.Read("B", "z", {}), QStringLiteral("end"));
}

TEST(ProfileReaderLimits, FilesLargerThanALanguageFileCanBeAreNotRead) {
  QTemporaryDir dir;
  const struct {
    qint64 size;
    bool read;
  } cases[] = {{64 * 1024, true}, {1024 * 1024, true}, {1024 * 1024 + 1, false}, {15 * 1024 * 1024, false}};
  for (const auto& c : cases) {
    QByteArray bytes = "[Chimeron]\nLanguage=Big\n[MainForm]\nHintToday=";
    // Fills up to the exact size, less 1 for the line break: 1,048,576 bytes are still read, one
    // more is not.
    bytes += QByteArray(c.size - bytes.size() - 1, 'x') + "\n";
    ASSERT_EQ(bytes.size(), c.size);
    const QString path = dir.filePath(QStringLiteral("big.lng"));
    test::WriteFile(path, bytes);
    const ProfileFile profile = ProfileFile::Load(path);
    // Language stands near the start, so getting the default shows that a file over the limit is
    // refused whole, not read up to the limit.
    EXPECT_EQ(profile.Read("Chimeron", "Language", {}), c.read ? QStringLiteral("Big") : QString()) << c.size;
    EXPECT_LE(profile.Read("MainForm", "HintToday", {}).size(), 4096) << c.size;
  }
}

TEST(ProfileReaderSections, OneSectionReadsAsTheWholeFileReadsIt) {
  const QByteArray bytes = "[A]\nk=a\n[chimeron]\nLanguage=Polski\nk=one\n[B]\nk=b\n[CHIMERON]\nk=two\nv=2\n";
  const ProfileFile whole = ProfileFile::Parse(bytes);
  // The section comes twice with [B] between, so parsing cannot stop where it first ends: v=2 is
  // only in the second part, while k stays "one" from the first.
  const ProfileFile header = ProfileFile::Parse(bytes, u"Chimeron");
  for (const char* key : {"Language", "k", "v"})
    EXPECT_EQ(header.Read("Chimeron", key, "<default>"), whole.Read("Chimeron", key, "<default>")) << key;
  EXPECT_EQ(header.Read("A", "k", "<default>"), QStringLiteral("<default>"));
  EXPECT_EQ(header.Read("B", "k", "<default>"), QStringLiteral("<default>"));
}

TEST(ProfileReaderLimits, OnlyRegularFilesAreOpened) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("fifo.lng");
  // Opening a FIFO for reading normally waits for a writer, and none comes here, so a loader that
  // did so would hang the test.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QDir(dir.path()).mkdir("folder.lng");
  for (const QString& path : {fifo, dir.filePath("folder.lng"), dir.filePath("missing.lng")}) {
    EXPECT_EQ(ProfileFile::Load(path).Read("Chimeron", "Language", "<none>"), "<none>") << path.toStdString();
  }
  QFile file(dir.filePath("ok.lng"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Chimeron]\nLanguage=English\n");
  file.close();
  EXPECT_EQ(ProfileFile::Load(file.fileName()).Read("chimeron", "language", {}),
            QStringLiteral("English"));
}

}  // namespace
}  // namespace chimeron
