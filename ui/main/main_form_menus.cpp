/*
 * Builds the Program, language and Help menus and puts the current language's texts on them and on
 * the window's other widgets. Program and Help items hand their commands to other members of the
 * form, while a language item calls ApplyLanguage itself. ApplyTexts can run after each change of
 * language, as it only sets captions on widgets that exist.
 */
#include <QActionGroup>
#include <QMenuBar>

#include "app/apply_language.h"
#include "i18n/language_files.h"
#include "i18n/profile_file.h"
#include "state/core.h"
#include "ui/accessible_names.h"
#include "ui/main/main_form.h"

namespace chimeron {

// The captions stay empty here: ApplyMenuTexts has to run before the menu is of use.
void TMainForm::BuildProgramMenu() {
  MProgram = Named(menuBar()->addMenu(QString()), "MenuProgram");
  OptionsAct = Named(MProgram->addAction(QString()), "MenuProgramOptions");
  TLockUnlock = Named(MProgram->addAction(QString()), "MenuProgramBlock");
  TLockUnlock->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  MProgram->addSeparator();
  TClose = Named(MProgram->addAction(QString()), "MenuProgramClose");
  TClose->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12));
  TFinish = Named(MProgram->addAction(QString()), "MenuProgramEnd");
  TFinish->setShortcut(Qt::Key_F10);
  connect(OptionsAct, &QAction::triggered, this, &TMainForm::optionsRequested);
  connect(TLockUnlock, &QAction::triggered, this, &TMainForm::lockRequested);
  connect(TClose, &QAction::triggered, this, &TMainForm::toggleRequested);
  connect(TFinish, &QAction::triggered, this, &TMainForm::finishRequested);
  // Menus check whether Options may run each time they open.
  connect(MProgram, &QMenu::aboutToShow, this, &TMainForm::programMenuOpening);
}

void TMainForm::ApplyMenuTexts() {
  const MainFormTexts& t = core_.texts.MainForm;
  MProgram->setTitle(t.MenuProgram);
  OptionsAct->setText(t.MenuProgramOptions);
  TClose->setText(t.MenuProgramClose);
  TFinish->setText(t.MenuProgramEnd);
  // The lock item has two captions, so its text is chosen by the lock state rather than set with
  // the others.
  ShowLockState();
}

void TMainForm::ShowLockState() {
  const MainFormTexts& t = core_.texts.MainForm;
  // The caption names what a click will do, not the present state: with AlarmsNo set it offers to
  // unblock. The null test allows a call before the menu is built.
  if (TLockUnlock) TLockUnlock->setText(core_.Settings.AlarmsNo ? t.MenuProgramUnblock : t.MenuProgramBlock);
}

void TMainForm::SetOptionsEnabled(bool enabled) {
  if (OptionsAct) OptionsAct->setEnabled(enabled);
}

void TMainForm::BuildLanguageMenu() {
  // As a child of the menu the group is deleted with it; being exclusive, it keeps at most one
  // language ticked.
  auto* group = new QActionGroup(MLanguage);
  const QStringList& files = core_.Values.LanguageFiles;
  const QString folder = LanguagesFolder(core_.Values.ProgramDir);
  for (int i = 0; i < files.size(); ++i) {
    // A file changed since it was listed keeps its number but gets no item.
    const ProfileFile file = LoadLanguageFileHeader(folder + u'/' + files.at(i));
    if (!IsUsableLanguageFile(file, core_.Values.AppVersion)) continue;
    // The name is copied because replace() changes its string in place. Doubled ampersands show as
    // one instead of marking a shortcut letter.
    QAction* item = MLanguage->addAction(QString(LanguageName(file)).replace(u'&', QStringLiteral("&&")));
    // This is the position in the file list, not in the menu: if file 1 of 0 to 2 is unusable, the
    // two items carry 0 and 2.
    item->setData(i);
    item->setCheckable(true);
    group->addAction(item);
    // The index is captured by value, since the loop is long over when the item is clicked.
    connect(item, &QAction::triggered, this, [this, i] { ApplyLanguage(core_, i); });
  }
}

void TMainForm::CheckLanguageItem() {
  // setChecked() does not emit triggered, so ticking the item does not apply the language once
  // more.
  for (QAction* item : MLanguage->actions())
    if (item->data().toInt() == core_.Settings.Language) item->setChecked(true);
}

void TMainForm::BuildHelpMenu() {
  MHelp = Named(menuBar()->addMenu(QString()), "MenuHelp");
  MChimeronHelp = Named(MHelp->addAction(QString()), "MenuHelpChimeronHelp");
  MChimeronHelp->setShortcut(Qt::Key_F1);
  CheckForUpdates = Named(MHelp->addAction(QString()), "MenuHelpUpdate");
  // Without a web site there is nowhere to look for updates.
  CheckForUpdates->setVisible(!core_.Values.WebSite.isEmpty());
  MHelp->addSeparator();
  MAboutProgram = Named(MHelp->addAction(QString()), "MenuHelpAboutProgram");
  ApplyHelpMenuTexts();
  connect(MChimeronHelp, &QAction::triggered, this, &TMainForm::helpRequested);
  connect(CheckForUpdates, &QAction::triggered, this, &TMainForm::updatesRequested);
  connect(MAboutProgram, &QAction::triggered, this, &TMainForm::aboutRequested);
}

void TMainForm::ApplyHelpMenuTexts() {
  const MainFormTexts& t = core_.texts.MainForm;
  MHelp->setTitle(t.MenuHelp);
  MChimeronHelp->setText(t.MenuHelpChimeronHelp);
  CheckForUpdates->setText(t.MenuHelpUpdate);
  MAboutProgram->setText(t.MenuHelpAboutProgram);
}

void TMainForm::ApplyTexts() {
  if (!WidgetsBuilt()) return;
  const MainFormTexts& t = core_.texts.MainForm;
  // This renews the lock caption too, through ShowLockState.
  ApplyMenuTexts();
  MLanguage->setTitle(t.MenuLanguage);
  ApplyHelpMenuTexts();
  EditAct->setText(t.ListViewPopupMenuEdit);
  DeleteAct->setText(t.ListViewPopupMenuDelete);
  SkipAct->setText(t.ListViewPopupMenuSkip);
  PauseItem->setText(t.ListViewPopupMenuStop);
  ResumeItem->setText(t.ListViewPopupMenuNoStop);
  CopyBodyAct->setText(t.ListViewPopupMenuCopyBody);
  ApplyCalendarTexts();
  ButtonEdit->setText(t.BtnEdit);
  ButtonDelete->setText(t.BtnDelete);
  SetAccessibleName(ListView, t.ListViewName);
  // The signal makes attached views ask the model for its column titles again; the last index is
  // inclusive, hence the minus one.
  model_.headerDataChanged(Qt::Horizontal, 0, model_.columnCount() - 1);
  editor->ApplyTexts();
}

}  // namespace chimeron
