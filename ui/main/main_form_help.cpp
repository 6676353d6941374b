/*
 * Creates the Help menu with its help, update check and about items, and puts the current
 * language's captions on them. The items start without text; ApplyHelpMenuTexts fills it in and
 * can run again after a change of language.
 */
#include <QMenuBar>

#include "app/help_links.h"
#include "ui/about/about_form.h"
#include "ui/main/main_form.h"

namespace chimeron {

void TMainForm::BuildHelpMenu() {
  MHelp = menuBar()->addMenu(QString());
  MChimeronHelp = MHelp->addAction(QString());
  MChimeronHelp->setShortcut(Qt::Key_F1);
  CheckForUpdates = MHelp->addAction(QString());
  // Without a web site there is nowhere to look for updates.
  CheckForUpdates->setVisible(!core_.Values.WebSite.isEmpty());
  MHelp->addSeparator();
  MAboutProgram = MHelp->addAction(QString());
  // The menu and its three items must exist by now, as each is dereferenced without a null test.
  ApplyHelpMenuTexts();
  connect(MChimeronHelp, &QAction::triggered, this, &TMainForm::OpenHelp);
  connect(CheckForUpdates, &QAction::triggered, this,
          [this] { helpLinks_.CheckForUpdates(); });
  connect(MAboutProgram, &QAction::triggered, this, &TMainForm::MAboutProgramClick);
}

void TMainForm::ApplyHelpMenuTexts() {
  const MainFormTexts& t = core_.texts.MainForm;
  MHelp->setTitle(t.MenuHelp);
  MChimeronHelp->setText(t.MenuHelpChimeronHelp);
  CheckForUpdates->setText(t.MenuHelpUpdate);
  MAboutProgram->setText(t.MenuHelpAboutProgram);
}

void TMainForm::OpenHelp() { helpLinks_.OpenHelp(); }

void TMainForm::MAboutProgramClick() {
  // exec() returns when the dialog is closed, so the form can live on the stack.
  TAboutForm form(core_, shell_, this);
  form.exec();
}

}  // namespace chimeron
