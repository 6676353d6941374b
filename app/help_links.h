#pragma once

#include <QString>

namespace chimeron {

class Shell;

// A page of the web site: the site's address and the page's path joined by one "/".
QString WebPage(const QString& webSite, const QString& page);

// The help file of the current language when it exists, else the web site's help page; with
// no web site, nothing.
void OpenHelp(const QString& helpFilePath, const QString& webSite, Shell& shell);

// The web site's download page.
void CheckForUpdates(const QString& webSite, Shell& shell);

// The e-mail link to the maker, with the subject "Chimeron", a line break and "_" + version;
// the line break is percent-encoded, as an address must carry it.
QString MailtoAddress(const QString& email, const QString& version);

}  // namespace chimeron
