// The about dialog's data and the help links: CRC-32 of files, the credit lines, the e-mail
// address, the help and download pages, and the registered names.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include "app/credit_lines.h"
#include "app/help_links.h"
#include "i18n/profile_file.h"
#include "fakes.h"
#include "platform/registered_name.h"

namespace chimeron {
namespace {

using test::RecordingShell;
using test::WriteFile;

TEST(BuildCreditLines, HasTheFixedStructure) {
  const QStringList lines = BuildCreditLines();
  // Stops the test on another count, since the fixed line numbers used below would read past the
  // end of a shorter list.
  ASSERT_EQ(lines.size(), 48);
  auto line = [&](int number) { return lines[number - 1]; };  // numbered from 1, as listed
  const std::pair<int, const char*> headings[] = {{1, "&bChimeron"},       {5, "&bProgramming And Visual Design"},
                                                  {9, "&bThemes"},         {19, "&bSounds"},
                                                  {25, "&bLanguages"},     {31, "&bBeta Testers"},
                                                  {38, "&bSpecial Thanks To"}};
  for (const auto& [number, text] : headings) EXPECT_EQ(line(number), QString::fromUtf8(text)) << number;
  EXPECT_EQ(line(2), QStringLiteral("Easy to use!"));
  for (int gap : {3, 4, 7, 8, 17, 18, 23, 24, 29, 30, 36, 37, 47, 48}) EXPECT_TRUE(line(gap).isEmpty()) << gap;
  for (int number = 1; number <= 48; ++number) {
    const QString& text = line(number);
    // The marker's ampersand is the one a heading may have, and other lines may have none: a
    // credit reading "A & B" would fail here.
    EXPECT_EQ(text.count(QLatin1Char('&')), text.startsWith(QStringLiteral("&b")) ? 1 : 0) << number;
    // Checked both ways: a listed line must carry the marker and an unlisted one must not, so a
    // stray heading among the theme credits fails too.
    const bool heading = std::any_of(std::begin(headings), std::end(headings),
                                     [&](const auto& h) { return h.first == number; });
    EXPECT_EQ(text.startsWith(QStringLiteral("&b")), heading) << number;
  }

  const QStringList themes = lines.mid(9, 7);
  QStringList sorted = themes;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(themes, sorted);
  EXPECT_TRUE(themes.contains(QStringLiteral("Blue Arc - The Chimeron developers")));
  for (const QString& theme : themes) EXPECT_TRUE(theme.contains(QStringLiteral(" - "))) << theme.toStdString();
  EXPECT_TRUE(line(20).startsWith(QStringLiteral("Morning Glass - ")));
  EXPECT_TRUE(line(26).startsWith(QStringLiteral("English - ")));
  EXPECT_TRUE(line(27).startsWith(QStringLiteral("Polish - ")));
  EXPECT_TRUE(line(28).startsWith(QStringLiteral("Serbian - ")));
  for (int number : {32, 33, 34, 35, 39, 40, 41, 42, 43, 44, 45, 46}) EXPECT_FALSE(line(number).isEmpty()) << number;
}

TEST(BuildCreditLines, NamesEveryShippedThemeAndSound) {
  const QDir data(QStringLiteral(CHIMERON_DATA));
  const QDir themes(data.filePath(QStringLiteral("Themes")));
  QStringList titles{QStringLiteral("Blue Arc")};  // built in, without a file
  for (const QString& file : themes.entryList({QStringLiteral("*.CRTheme")}, QDir::Files))
    titles << ProfileFile::Load(themes.filePath(file)).Read(QStringLiteral("Information"), QStringLiteral("Name"), {});
  // The list starts with the built-in title, so a size of 1 means that the folder gave no theme
  // files and the comparison below would say nothing about them.
  ASSERT_GT(titles.size(), 1) << "no theme files found in " << themes.path().toStdString();
  // entryList goes by file name, not by the title inside the file, so the titles are sorted here
  // to match the alphabetical order of the credits.
  std::sort(titles.begin(), titles.end());
  const QStringList lines = BuildCreditLines();
  QStringList credited;
  // Keeps what stands before the first separator: "Blue Arc - The Chimeron developers" becomes
  // "Blue Arc".
  for (const QString& line : lines.mid(9, 7)) credited << line.section(QStringLiteral(" - "), 0, 0);
  EXPECT_EQ(credited, titles);

  const QDir sounds(data.filePath(QStringLiteral("Sounds")));
  for (const QString& line : lines.mid(19, 3)) {
    const QString title = line.section(QStringLiteral(" - "), 0, 0);
    EXPECT_EQ(sounds.entryList({title + QStringLiteral(".*")}, QDir::Files).size(), 1) << title.toStdString();
  }
}

TEST(MailtoAddress, SubjectIsTheProductALineBreakAndTheVersion) {
  const QUrl url(MailtoAddress(QStringLiteral("maker@example.org"), QStringLiteral("2.0.0.0")));
  EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
  EXPECT_EQ(url.path(), QStringLiteral("maker@example.org"));
  // FullyDecoded turns the percent escapes back into characters; the default decoding would leave
  // the line break as %0D%0A, and the comparison would fail.
  EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
            QStringLiteral("Chimeron\r\n_2.0.0.0"));
}

// The language's help file, else the web site's help page, else (no web site) the English help.
TEST(HelpPage, TheLanguagesFileThenTheWebSiteThenTheEnglishFile) {
  QTemporaryDir dir;
  const QString polish = dir.filePath(QStringLiteral("Help/Polski.html"));
  const QString english = dir.filePath(QStringLiteral("Help/English.html"));
  const QString site = QStringLiteral("https://example.org/chimeron/");
  const QString webHelp = QStringLiteral("https://example.org/chimeron/help.html");
  const struct {
    bool polishExists;
    bool englishExists;
    QString site;
    QString page;
  } cases[] = {
      {true, true, site, polish},       {true, false, QString(), polish},
      {false, true, site, webHelp},     {false, false, site, webHelp},
      {false, true, QString(), english}, {false, false, QString(), QString()},
  };
  for (const auto& c : cases) {
    // The cases share one folder, so files written for the case before are removed first;
    // otherwise a leftover Polish page would win in the cases meant to lack it.
    QFile::remove(polish);
    QFile::remove(english);
    if (c.polishExists) WriteFile(polish, "<html></html>");
    if (c.englishExists) WriteFile(english, "<html></html>");
    // In the last case nothing can be shown and the page is an empty string. The streamed flags
    // and site tell which case failed.
    EXPECT_EQ(HelpPage(polish, english, c.site), c.page) << c.polishExists << c.englishExists << c.site.toStdString();
  }
  // A folder of the help file's name is no help file.
  QFile::remove(english);
  // The same path is passed for both the language's and the English file, and there is no site, so
  // neither step of the search can hide that the folder was accepted.
  QDir().mkpath(english);
  EXPECT_EQ(HelpPage(english, english, QString()), QString());
}

// Help links over a core whose language has its own help file, Polski.html, which these tests
// never write. The shell records what would be opened and the core fixture's messages what the
// user would be told.
class Help : public ::testing::Test, public test::CoreFixture {
 protected:
  Help() {
    core.Values.ProgramDir = dir_.path();
    core.Values.HelpFilePath = dir_.filePath(QStringLiteral("Help/Polski.html"));
    // With a site set, the web help would come before the English file, and the fallbacks tested
    // here would not be reached.
    core.Values.WebSite.clear();
  }
  QString English() const { return dir_.filePath(QStringLiteral("Help/English.html")); }
  // Declared before links, which is built from it: members are constructed in the order of
  // declaration.
  RecordingShell shell;
  HelpLinks links{core, shell};
};

TEST_F(Help, WithoutTheLanguagesFileTheEnglishHelpOpens) {
  WriteFile(English(), "<html></html>");
  links.OpenHelp();
  EXPECT_EQ(shell.opened, QStringList{English()});
  EXPECT_TRUE(messages.log.isEmpty());
}

TEST_F(Help, WithNoHelpFileAtAllEachPathLookedForIsTold) {
  links.OpenHelp();
  EXPECT_TRUE(shell.opened.isEmpty());
  ASSERT_EQ(messages.log.size(), 1);
  // The paths stand in the order of the search, the language's file first, one to a line.
  EXPECT_EQ(messages.log[0], QStringLiteral("error: The help file cannot be found. Chimeron looked for:\n") +
                                 core.Values.HelpFilePath + u'\n' + English());
  // In English, the one file looked for is named once.
  core.Values.HelpFilePath = English();
  // The missing file is told again on this second call, unlike the notice for a page that the
  // desktop cannot open, which comes once per page.
  links.OpenHelp();
  EXPECT_EQ(messages.log[1], QStringLiteral("error: The help file cannot be found. Chimeron looked for:\n") + English());
}

// A desktop with no program for the page: its path is told once, so that the user can open it.
TEST_F(Help, APageTheDesktopCannotOpenIsToldOnceWithItsPath) {
  WriteFile(English(), "<html></html>");
  WriteFile(dir_.filePath(QStringLiteral("Quick Help/index.html")), "<html></html>");
  shell.canOpen = false;
  links.OpenQuickHelp();
  links.OpenHelp();
  links.OpenHelp();
  links.OpenQuickHelp();
  // All four calls still reach the shell: only the notice is held back after the first time, not
  // the attempt to open.
  EXPECT_EQ(shell.opened.size(), 4);
  const QString notice = QStringLiteral("notice: Information: The desktop has no program to open this page. "
                                        "Open it in your web browser:\n");
  // One notice for each page, in the order of the first attempts: quick help, then the English
  // help standing in for the missing Polish file.
  EXPECT_EQ(messages.log, QStringList({notice + dir_.filePath(QStringLiteral("Quick Help/index.html")),
                                       notice + English()}));
}

TEST(CheckForUpdates, OpensTheDownloadPageOnlyWhenThereIsAWebSite) {
  test::CoreFixture f;
  RecordingShell shell;
  HelpLinks links(f.core, shell);
  f.core.Values.WebSite.clear();
  links.CheckForUpdates();
  EXPECT_TRUE(shell.opened.isEmpty());
  // The same links object is used again, so the site must be read at each call and not kept from
  // construction. The address has no closing slash, and the expected page shows that one is put
  // in.
  f.core.Values.WebSite = QStringLiteral("https://example.org");
  links.CheckForUpdates();
  EXPECT_EQ(shell.opened, QStringList{QStringLiteral("https://example.org/download.html")});
}

TEST(RegisteredName, OwnerIsTheAccountsFullNameAndOrganisationIsEmpty) {
  // The owner is what stands before the first comma, or "-" when that is empty. The organisation
  // is empty whenever there is a text, even an empty one; without any text both are "-".
  const struct {
    std::optional<QString> gecos;
    QString owner;
    QString organisation;
  } cases[] = {
      {QStringLiteral("Full Name,Room 12,,"), QStringLiteral("Full Name"), QString()},
      {QStringLiteral("Full Name"), QStringLiteral("Full Name"), QString()},
      {QStringLiteral(""), QStringLiteral("-"), QString()},
      {QStringLiteral(",,,"), QStringLiteral("-"), QString()},
      {std::nullopt, QStringLiteral("-"), QStringLiteral("-")},
  };
  for (const auto& c : cases) {
    // The second argument picks the name: 0 the owner, 1 the organisation.
    EXPECT_EQ(RegisteredNameFromGecos(c.gecos, 0), c.owner);
    EXPECT_EQ(RegisteredNameFromGecos(c.gecos, 1), c.organisation);
  }
  // This asks for the account running the test, whose name differs between machines, so it can
  // only be checked for not being empty.
  EXPECT_FALSE(RegisteredName(0).isEmpty());
}

}  // namespace
}  // namespace chimeron
