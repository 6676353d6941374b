/*
 * Puts the current language's captions on the tray, the menus, the list's actions, the buttons and
 * the editor; the widgets must be built first.
 */
#include "ui/main/main_form.h"

namespace chimeron {

void TMainForm::ApplyTexts() {
  const MainFormTexts& t = core_.texts.MainForm;
  tray_.SetTexts(t);
  MProgram->setTitle(t.MenuProgram);
  TClose->setText(t.MenuProgramClose);
  TFinish->setText(t.MenuProgramEnd);
  ApplyHelpMenuTexts();
  EditAct->setText(t.ListViewPopupMenuEdit);
  DeleteAct->setText(t.ListViewPopupMenuDelete);
  SkipAct->setText(t.ListViewPopupMenuSkip);
  PauseItem->setText(t.ListViewPopupMenuStop);
  ResumeItem->setText(t.ListViewPopupMenuNoStop);
  CopyBodyAct->setText(t.ListViewPopupMenuCopyBody);
  ButtonEdit->setText(t.BtnEdit);
  ButtonDelete->setText(t.BtnDelete);
  // The column titles come from the model, so its views have to be told to read them again.
  model_.headerDataChanged(Qt::Horizontal, 0, model_.columnCount() - 1);
  editor->ApplyTexts();
}

}  // namespace chimeron
