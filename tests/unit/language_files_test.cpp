/*
 * Checks how language files are found, ordered, chosen and applied, and that the shipped ones
 * match the keys and defaults compiled into the program. The first tests write small .lng files to
 * a temporary folder, scan it for records, sort these into a list of file names and ask for the
 * default, which is an index into that sorted list. ApplyLanguageTest then gives a core the same
 * kind of list and picks languages by index. The shipped-file tests compare the key tables with
 * what a plain line reader and the program's own reader find.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "app/apply_language.h"
#include "fakes.h"
#include "i18n/language_files.h"
#include "i18n/profile_file.h"
#include "i18n/text_keys.h"
#include "platform/qt_translations.h"

namespace chimeron {
namespace {

using test::CoreFixture;

const QString kVersion = QStringLiteral("2.0.0");

// The body is put straight after the Language line, still inside the [Chimeron] section, so it has
// to open a section of its own for its keys to land elsewhere.
void WriteLanguage(const QString& folder, const QString& fileName, const QByteArray& language,
                   const QByteArray& version = "2.0.0", const QByteArray& body = {}) {
  QDir().mkpath(folder);
  test::WriteFile(folder + u'/' + fileName,
                  "[Chimeron]\nApplicationVer=" + version + "\nLanguage=" + language + "\n" + body);
}

QStringList Names(const std::vector<TLngRec>& recs) {
  QStringList names;
  for (const TLngRec& rec : recs) names.append(rec.Name);
  names.sort();
  return names;
}

TEST(LanguageFiles, MenuIsInFileNameOrderAndTheDefaultIsTheEnglishFile) {
  QTemporaryDir dir;
  WriteLanguage(dir.path(), "German.lng", "Deutsch");
  WriteLanguage(dir.path(), "English.lng", "English");
  WriteLanguage(dir.path(), "Polish.lng", "Polski");
  const std::vector<TLngRec> found = FindLanguageFiles(dir.path(), kVersion);
  const QStringList files = SortedLanguageFiles(found);
  EXPECT_EQ(files, QStringList({"English.lng", "German.lng", "Polish.lng"}));
  EXPECT_EQ(DefaultLanguage(found, files, "English"), 0);
}

TEST(LanguageFiles, SortIgnoresCase) {
  QTemporaryDir dir;
  WriteLanguage(dir.path(), "b.lng", "B");
  WriteLanguage(dir.path(), "C.lng", "C");
  WriteLanguage(dir.path(), "a.lng", "A");
  // Compared by character code, "C.lng" would come first, since capitals precede small letters
  // there.
  EXPECT_EQ(SortedLanguageFiles(FindLanguageFiles(dir.path(), kVersion)),
            QStringList({"a.lng", "b.lng", "C.lng"}));
}

TEST(LanguageFiles, OnlyUsableFilesAreListed) {
  QTemporaryDir dir;
  WriteLanguage(dir.path(), "Good.lng", "Good");
  WriteLanguage(dir.path(), "OldVersion.lng", "Old", "1.5.0");
  WriteLanguage(dir.path(), "VersionCase.lng", "Case", "2.0.0 ");  // trimmed: still usable
  WriteLanguage(dir.path(), "NoName.lng", "");
  WriteLanguage(dir.path(), "Loud.LNG", "Loud");  // the suffix in any case
  WriteLanguage(dir.path(), "NotALanguage.txt", "Text");
  test::WriteFile(dir.filePath("NoVersion.lng"), "[Chimeron]\nLanguage=None\n");
  // The length is given because the bytes hold NULs: without it the array would end at the first
  // one and the file would be empty. The count is 2 + 9 + 1 + 3 = 15.
  test::WriteFile(dir.filePath("Binary.lng"), QByteArray("\0\xFF[Chimeron\0]\n=", 15));
  QDir(dir.path()).mkdir("Folder.lng");
  EXPECT_EQ(Names(FindLanguageFiles(dir.path(), kVersion)), QStringList({"Case", "Good", "Loud"}));
  EXPECT_TRUE(FindLanguageFiles(dir.filePath("missing"), kVersion).empty());
}

struct DefaultCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> files;  // file name, language name
  const char* localeLanguage;
  const char* expectedFile;  // nullptr: index 0
};

class DefaultLanguageCases : public ::testing::TestWithParam<DefaultCase> {};

// The match is made on the language name in the file, and English counts as a match beside the
// locale's language. For a Czech locale with Cestina.lng ("Czech") and English.lng ("English"),
// both match; ordered by language name, English comes last and wins, which is index 1 in the
// sorted file list.
TEST_P(DefaultLanguageCases, ChoosesTheLastMatchInLanguageNameOrder) {
  const DefaultCase& c = GetParam();
  QTemporaryDir dir;
  for (const auto& [file, language] : c.files) WriteLanguage(dir.path(), file, language);
  const std::vector<TLngRec> found = FindLanguageFiles(dir.path(), kVersion);
  const QStringList files = SortedLanguageFiles(found);
  const int index = DefaultLanguage(found, files, QString::fromLatin1(c.localeLanguage));
  EXPECT_EQ(index, c.expectedFile ? files.indexOf(c.expectedFile) : 0);
}

// The cases without a match, the empty list among them, expect index 0, so a result of 0 does not
// prove that there is a file behind it.
INSTANTIATE_TEST_SUITE_P(
    Locales, DefaultLanguageCases,
    ::testing::Values(
        DefaultCase{"EnglishLocale", {{"German.lng", "Deutsch"}, {"English.lng", "English"}}, "English",
                    "English.lng"},
        DefaultCase{"PolishLocaleWithPolishFile",
                    {{"English.lng", "English"}, {"Polski.lng", "Polish"}, {"Zz.lng", "Deutsch"}},
                    "Polish", "Polski.lng"},
        DefaultCase{"NameSortingBeforeEnglishLoses",
                    {{"English.lng", "English"}, {"Cestina.lng", "Czech"}}, "Czech", "English.lng"},
        DefaultCase{"CaseMatters", {{"A.lng", "Deutsch"}, {"B.lng", "polish"}}, "Polish", nullptr},
        DefaultCase{"NoMatch", {{"A.lng", "Deutsch"}, {"B.lng", "Polski"}}, "Czech", nullptr},
        DefaultCase{"NoFiles", {}, "English", nullptr}),
    [](const ::testing::TestParamInfo<DefaultCase>& info) { return std::string(info.param.name); });

TEST(LanguageFiles, HelpFileFollowsTheLanguageFile) {
  EXPECT_EQ(HelpFilePathFor("/p", "Polski.lng"), "/p/Help/Polski.html");
  EXPECT_EQ(HelpFilePathFor("/p", "Srpski (latinica).lng"), "/p/Help/Srpski (latinica).html");
  EXPECT_EQ(HelpFilePathFor("/p", ""), "/p/Help/English.html");
}

// Sets up a program folder with two languages. The files must be written before the scan that
// fills LanguageFiles; sorted, English.lng is index 0 and Polski.lng index 1, the numbers the
// tests pass to ApplyLanguage.
class ApplyLanguageTest : public ::testing::Test {
 protected:
  ApplyLanguageTest() {
    f.core.Values.ProgramDir = f.dir_.path();
    WriteLanguage(Folder(), "English.lng", "English");
    WriteLanguage(Folder(), "Polski.lng", "Polski", "2.0.0",
                  "[General]\nBtnOK=Dobrze\n[MainForm]\nBtnNew=Nowy\n[AlarmForm]\nDay=dzie\xC5\x84\n"
                  "[OptionsForm]\nCBGraphic1=Alarm!\nCaption=Opcje\n");
    f.core.Values.LanguageFiles = SortedLanguageFiles(FindLanguageFiles(Folder(), kVersion));
  }
  QString Folder() const { return LanguagesFolder(f.dir_.path()); }

  CoreFixture f;
};

TEST_F(ApplyLanguageTest, ReadsTheFileWithDefaultsForMissingKeysAndSavesTheChoice) {
  ApplyLanguage(f.core, 1);
  const Texts& t = f.core.texts;
  EXPECT_EQ(t.General.BtnOK, "Dobrze");
  EXPECT_EQ(t.MainForm.BtnNew, "Nowy");
  EXPECT_EQ(t.AlarmForm.Day, QStringLiteral(u"dzień"));
  EXPECT_EQ(t.OptionsForm.CBGraphic1, "Alarm!");
  EXPECT_EQ(t.MainForm.BtnAdd, "&Add");
  EXPECT_EQ(t.OptionsForm.Caption, "Opcje");
  EXPECT_EQ(f.view.textApplications, 1);
  EXPECT_GE(f.view.statusRefreshes, 1);
  EXPECT_EQ(f.core.Values.HelpFilePath, f.dir_.path() + "/Help/Polski.html");
  TSettings stored;
  // Read back from the registry and not from f.core.Settings, which shows that the choice was
  // stored and not just held in memory.
  ASSERT_TRUE(LoadSettings(f.core.registry, kVersion, TSettings{}, stored));
  EXPECT_EQ(stored.Language, 1);

  // The dialog reads its texts again when it opens, without the version check.
  test::WriteFile(Folder() + "/Polski.lng", "[Chimeron]\nApplicationVer=1.0\n[OptionsForm]\nCaption=Ustawienia\n");
  // The file now names version 1.0, which ApplyLanguage would refuse; here its caption is taken,
  // and TabSheet1, which it lacks, goes to the default.
  ReadOptionsTexts(f.core);
  EXPECT_EQ(t.OptionsForm.Caption, "Ustawienia");
  EXPECT_EQ(t.OptionsForm.TabSheet1, "&Settings");

  // This English.lng holds nothing but its header, so the texts have to return to their defaults;
  // skipping missing keys would leave the Polish words in place.
  ApplyLanguage(f.core, 0);
  EXPECT_EQ(t.General.BtnOK, "OK");
  EXPECT_EQ(t.AlarmForm.Day, "day");
}

TEST_F(ApplyLanguageTest, AnIndexPastTheEndFallsBackToTheFirstFile) {
  ApplyLanguage(f.core, 7);
  EXPECT_EQ(f.core.Settings.Language, 0);
  EXPECT_EQ(f.core.Values.HelpFilePath, f.dir_.path() + "/Help/English.html");
}

TEST_F(ApplyLanguageTest, AFileRemovedOrChangedSinceStartKeepsEveryText) {
  ApplyLanguage(f.core, 1);
  const int applications = f.view.textApplications;
  // The empty entry stands for a removed file, the other for a file of the wrong version. In both
  // rounds the call leaves the texts, the view's count and the chosen index 1 as they were.
  for (const QByteArray& damage : {QByteArray(), QByteArray("[Chimeron]\nApplicationVer=1.0\n")}) {
    QFile::remove(Folder() + "/Polski.lng");
    if (!damage.isEmpty()) test::WriteFile(Folder() + "/Polski.lng", damage);
    ApplyLanguage(f.core, 1);
    EXPECT_EQ(f.core.texts.General.BtnOK, "Dobrze");
    EXPECT_EQ(f.core.texts.MainForm.BtnNew, "Nowy");
    EXPECT_EQ(f.view.textApplications, applications);
    EXPECT_EQ(f.core.Settings.Language, 1);
  }
}

TEST(ApplyLanguageWithoutFiles, EveryTextTakesItsEnglishDefault) {
  CoreFixture f;
  f.core.Values.ProgramDir = f.dir_.path();
  f.core.texts.MainForm.BtnNew.clear();
  ApplyLanguage(f.core, 3);
  EXPECT_EQ(f.core.Settings.Language, 0);
  EXPECT_EQ(f.core.texts.MainForm.BtnNew, "&New");
  EXPECT_EQ(f.view.textApplications, 1);
}

// The keys the program reads, as "section/key" in the reader's case-folded form.
QSet<QString> KeysTheCodeReads() {
  // The header's keys are added by hand beside the two tables; if the set lacked them, the shipped
  // files would be reported as holding keys that are never read.
  QSet<QString> keys{"chimeron/applicationver", "chimeron/language"};
  for (const auto& table : {LanguageKeys(), OptionsDialogKeys()})
    for (const TextKey& k : table)
      keys.insert(QStringLiteral("%1/%2").arg(k.section, k.key).toCaseFolded());
  return keys;
}

// The "section/key" names a file holds, case-folded, read line by line apart from the program's reader.
QSet<QString> KeysInFile(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QSet<QString> keys;
  QString section;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      // Stays in force for the key lines below until the next header; a key above the first header
      // gets an empty section and so shows up as never read.
      section = line.mid(1, line.size() - 2).trimmed();
    } else if (const qsizetype equals = line.indexOf(u'='); equals > 0 && !line.startsWith(u';')) {
      keys.insert(QStringLiteral("%1/%2").arg(section, line.left(equals).trimmed()).toCaseFolded());
    }
  }
  return keys;
}

TEST(ShippedLanguageFiles, EachHasExactlyTheKeysTheCodeReads) {
  const QString folder = QStringLiteral(CHIMERON_LANGUAGES);
  const QStringList files = QDir(folder).entryList({"*.lng"}, QDir::Files);
  EXPECT_EQ(files, QStringList({"English.lng", "Polski.lng", "Srpski (latinica).lng"}));
  const QSet<QString> expected = KeysTheCodeReads();
  for (const QString& file : files) {
    const ProfileFile profile = ProfileFile::Load(folder + u'/' + file);
    const QSet<QString> present = KeysInFile(folder + u'/' + file);
    // Taken in both directions, the difference shows a forgotten key as well as a stale one, and
    // comparing lists makes a failure print the names.
    EXPECT_EQ(QStringList((expected - present).values()), QStringList()) << "missing in " << file.toStdString();
    EXPECT_EQ(QStringList((present - expected).values()), QStringList()) << "never read, in " << file.toStdString();
    EXPECT_TRUE(IsUsableLanguageFile(profile, kVersion)) << file.toStdString();
  }
}

TEST(ShippedLanguageFiles, EveryTextIsFilledIn) {
  const QString folder = QStringLiteral(CHIMERON_LANGUAGES);
  for (const QString& file : QDir(folder).entryList({"*.lng"}, QDir::Files)) {
    const ProfileFile profile = ProfileFile::Load(folder + u'/' + file);
    for (const auto& table : {LanguageKeys(), OptionsDialogKeys()})
      for (const TextKey& k : table)
        EXPECT_FALSE(profile.Read(k.section, k.key, {}).isEmpty()) << file.toStdString() << " " << k.key;
  }
}

// The compiled-in defaults stand in for English.lng when it is missing or lacks a key, so the two
// must read the same, mnemonic marks included.
TEST(ShippedLanguageFiles, EnglishFileEqualsTheCompiledInDefaults) {
  const ProfileFile english = ProfileFile::Load(QStringLiteral(CHIMERON_LANGUAGES "/English.lng"));
  Texts defaults;
  // The marker used as fallback makes a key absent from the file show up as a mismatch. For each
  // key, entry picks the field of Texts that belongs to it.
  for (const auto& table : {LanguageKeys(), OptionsDialogKeys()})
    for (const TextKey& k : table)
      EXPECT_EQ(english.Read(k.section, k.key, QStringLiteral("<missing>")), k.entry(defaults))
          << k.section << "/" << k.key;
}

}  // namespace
}  // namespace chimeron

namespace chimeron {
namespace {

// The inner block ends the translator's life: inside it Qt's "Cancel" is Polish, after it English
// again, so the destructor has to take the translation out. Qt's own Polish catalogue must be
// present for this. For Zulu, Install finds nothing to load and reports false.
TEST(QtTranslations, QtsOwnButtonsFollowTheLocale) {
  {
    QtTranslations translations;
    ASSERT_TRUE(translations.Install(QLocale(QLocale::Polish, QLocale::Poland)));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anuluj"));
  }
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
  QtTranslations none;
  EXPECT_FALSE(none.Install(QLocale(QLocale::Zulu)));
}

}  // namespace
}  // namespace chimeron
