/*
 * Fills the language menu, ticks the language in force and renews the texts of the window. Each
 * item carries the index of its file in the list of language files; a click applies that index,
 * and the tick is found by comparing it with the setting.
 */
#include <QActionGroup>
#include <QMenu>

#include "app/apply_language.h"
#include "i18n/language_files.h"
#include "i18n/profile_file.h"
#include "ui/accessible_names.h"
#include "ui/main/main_form.h"

namespace chimeron {

void TMainForm::BuildLanguageMenu() {
  // The group is exclusive by default, so ticking one language unticks the other.
  auto* group = new QActionGroup(MLanguage);
  const QStringList& files = core_.Values.LanguageFiles;
  const QString folder = LanguagesFolder(core_.Values.ProgramDir);
  for (int i = 0; i < files.size(); ++i) {
    // A file changed since it was listed keeps its number but gets no item.
    const ProfileFile file = LoadLanguageFileHeader(folder + u'/' + files.at(i));
    if (!IsUsableLanguageFile(file, core_.Values.AppVersion)) continue;
    // A single ampersand would mark a shortcut letter: "A & B" must become "A && B" to show as
    // written.
    QAction* item = MLanguage->addAction(QString(LanguageName(file)).replace(u'&', QStringLiteral("&&")));
    item->setData(i);
    item->setCheckable(true);
    group->addAction(item);
    connect(item, &QAction::triggered, this, [this, i] { ApplyLanguage(core_, i); });
  }
}

void TMainForm::CheckLanguageItem() {
  for (QAction* item : MLanguage->actions())
    if (item->data().toInt() == core_.Settings.Language) item->setChecked(true);
}

void TMainForm::ApplyTexts() {
  const MainFormTexts& t = core_.texts.MainForm;
  ApplyTrayTexts();
  // The tray has its texts by now; the lines below need the window's widgets.
  if (!WidgetsBuilt()) return;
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
  model_.headerDataChanged(Qt::Horizontal, 0, model_.columnCount() - 1);
  editor->ApplyTexts();
}

}  // namespace chimeron
