/*
 * Picks the help or web page to show and passes it to the desktop shell. The three public commands
 * share Open, which gives the shell a callback for failure, and that callback tells the user once
 * per page. Core and Shell are held by reference, so both must outlive the HelpLinks object.
 */
#include "app/help_links.h"

#include <QFileInfo>
#include <QUrl>

#include "i18n/language_files.h"
#include "platform/desktop_shell.h"
#include "platform/user_messages.h"
#include "state/core.h"

namespace chimeron {
namespace {

bool IsFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

}  // namespace

// Slashes at the end of the site are dropped first, so "site//" with "help.html" gives
// "site/help.html".
QString WebPage(const QString& webSite, const QString& page) {
  QString site = webSite;
  while (site.endsWith(QLatin1Char('/'))) site.chop(1);
  return site + QLatin1Char('/') + page;
}

QString HelpPage(const QString& helpFilePath, const QString& englishHelpFilePath, const QString& webSite) {
  if (IsFile(helpFilePath)) return helpFilePath;
  // The site comes before the English file, so with a site set that file is not even looked for.
  if (!webSite.isEmpty()) return WebPage(webSite, QStringLiteral("help.html"));
  if (IsFile(englishHelpFilePath)) return englishHelpFilePath;
  return {};
}

HelpLinks::HelpLinks(Core& core, Shell& shell) : core_(core), shell_(shell) {}

void HelpLinks::OpenHelp() {
  const QString english = HelpFilePathFor(core_.Values.ProgramDir, QString());
  const QString page = HelpPage(core_.Values.HelpFilePath, english, core_.Values.WebSite);
  if (!page.isEmpty()) {
    Open(page);
    return;
  }
  QStringList lookedFor{core_.Values.HelpFilePath};
  // When the current language's file is the English one, its path is named once; an unset path is
  // then taken out, so the message has no blank line for it.
  if (english != core_.Values.HelpFilePath) lookedFor.append(english);
  lookedFor.removeAll(QString());
  core_.messages.Error(core_.texts.Messages.TextHelpMissing + QLatin1Char('\n') + lookedFor.join(QLatin1Char('\n')));
}

void HelpLinks::OpenQuickHelp() {
  const QString quickHelp = core_.Values.ProgramDir + QStringLiteral("/Quick Help/index.html");
  if (IsFile(quickHelp)) Open(quickHelp);
}

void HelpLinks::CheckForUpdates() {
  if (!core_.Values.WebSite.isEmpty()) Open(WebPage(core_.Values.WebSite, QStringLiteral("download.html")));
}

void HelpLinks::Open(const QString& page) {
  // The callback keeps its own copy of the page but a bare pointer to this object, which must
  // still exist when the shell calls it.
  shell_.Open(page, [this, page] { TellCannotOpen(page); });
}

void HelpLinks::TellCannotOpen(const QString& page) {
  if (told_.contains(page)) return;
  told_.insert(page);
  const MessagesTexts& texts = core_.texts.Messages;
  core_.messages.Notice(texts.TitleInformation, texts.TextCannotOpenPage + QLatin1Char('\n') + page);
}

QString MailtoAddress(const QString& email, const QString& version) {
  // The version "1.2" gives the encoded subject "Chimeron%0D%0A_1.2". The e-mail address itself
  // goes into the link unencoded.
  const QString subject = QStringLiteral("Chimeron\r\n_") + version;
  return QStringLiteral("mailto:") + email + QStringLiteral("?subject=") +
         QString::fromLatin1(QUrl::toPercentEncoding(subject));
}

}  // namespace chimeron
