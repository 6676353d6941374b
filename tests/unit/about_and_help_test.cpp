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
    EXPECT_EQ(text.count(QLatin1Char('&')), text.startsWith(QStringLiteral("&b")) ? 1 : 0) << number;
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
  ASSERT_GT(titles.size(), 1) << "no theme files found in " << themes.path().toStdString();
  std::sort(titles.begin(), titles.end());
  const QStringList lines = BuildCreditLines();
  QStringList credited;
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
  EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
            QStringLiteral("Chimeron\r\n_2.0.0.0"));
}

TEST(OpenHelp, OpensTheLanguagesHelpFileElseTheWebHelpPage) {
  QTemporaryDir dir;
  const QString help = dir.filePath(QStringLiteral("Help/English.html"));
  const QString site = QStringLiteral("https://example.org/chimeron/");
  const struct {
    bool fileExists;
    QString site;
    QStringList opened;
  } cases[] = {
      {true, site, {help}},
      {true, QString(), {help}},
      {false, site, {QStringLiteral("https://example.org/chimeron/help.html")}},
      {false, QString(), {}},
  };
  for (const auto& c : cases) {
    QFile::remove(help);
    if (c.fileExists) WriteFile(help, "<html></html>");
    RecordingShell shell;
    OpenHelp(help, c.site, shell);
    EXPECT_EQ(shell.opened, c.opened) << c.fileExists << " " << c.site.toStdString();
  }
}

TEST(CheckForUpdates, OpensTheDownloadPageOnlyWhenThereIsAWebSite) {
  RecordingShell shell;
  CheckForUpdates(QString(), shell);
  EXPECT_TRUE(shell.opened.isEmpty());
  CheckForUpdates(QStringLiteral("https://example.org"), shell);
  EXPECT_EQ(shell.opened, QStringList{QStringLiteral("https://example.org/download.html")});
}

TEST(RegisteredName, OwnerIsTheAccountsFullNameAndOrganisationIsEmpty) {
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
    EXPECT_EQ(RegisteredNameFromGecos(c.gecos, 0), c.owner);
    EXPECT_EQ(RegisteredNameFromGecos(c.gecos, 1), c.organisation);
  }
  EXPECT_FALSE(RegisteredName(0).isEmpty());
}

}  // namespace
}  // namespace chimeron
