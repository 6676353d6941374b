#include "app/help_links.h"

#include <QFileInfo>
#include <QUrl>

#include "platform/desktop_shell.h"

namespace chimeron {

QString WebPage(const QString& webSite, const QString& page) {
  QString site = webSite;
  while (site.endsWith(QLatin1Char('/'))) site.chop(1);
  return site + QLatin1Char('/') + page;
}

void OpenHelp(const QString& helpFilePath, const QString& webSite, Shell& shell) {
  if (!helpFilePath.isEmpty() && QFileInfo(helpFilePath).isFile())
    shell.Open(helpFilePath);
  else if (!webSite.isEmpty())
    shell.Open(WebPage(webSite, QStringLiteral("help.html")));
}

void CheckForUpdates(const QString& webSite, Shell& shell) {
  if (!webSite.isEmpty()) shell.Open(WebPage(webSite, QStringLiteral("download.html")));
}

QString MailtoAddress(const QString& email, const QString& version) {
  const QString subject = QStringLiteral("Chimeron\r\n_") + version;
  return QStringLiteral("mailto:") + email + QStringLiteral("?subject=") +
         QString::fromLatin1(QUrl::toPercentEncoding(subject));
}

}  // namespace chimeron
