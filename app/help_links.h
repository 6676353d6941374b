#pragma once

#include <QSet>
#include <QString>

namespace chimeron {

class Core;
class Shell;

// A page of the web site: the site's address and the page's path joined by one "/".
QString WebPage(const QString& webSite, const QString& page);

// What the help command opens: the help file of the current language when it exists, else the
// web site's help page, else (there is no web site) the English help file when it exists. Empty
// when there is nothing to open.
QString HelpPage(const QString& helpFilePath, const QString& englishHelpFilePath, const QString& webSite);

// The help file, the first start's quick help and the web site's pages, opened through the
// desktop. A page the desktop cannot open is told once, with its path, so that the user can open
// it by hand.
class HelpLinks {
 public:
  HelpLinks(Core& core, Shell& shell);

  // The help command; with no help to open, says so with the files looked for.
  void OpenHelp();
  // The one-page guide of the first start, when it is there.
  void OpenQuickHelp();
  // The web site's download page.
  void CheckForUpdates();

 private:
  void Open(const QString& page);
  void TellCannotOpen(const QString& page);

  Core& core_;
  Shell& shell_;
  QSet<QString> told_;
};

// The e-mail link to the maker, with the subject "Chimeron", a line break and "_" + version;
// the line break is percent-encoded, as an address must carry it.
QString MailtoAddress(const QString& email, const QString& version);

}  // namespace chimeron
