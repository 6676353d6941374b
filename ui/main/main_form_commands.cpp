/*
 * Connects the list's menu, buttons and keys to commands on the core's alarms, and runs the
 * editor's cycle of starting, storing or dropping a change. The buttons trigger the menu's
 * actions, so a disabled action stops its button too. UpdateActions derives those states from the
 * selection and the edit mode. The selection is read afresh when a command runs, so no row numbers
 * are kept between commands.
 */
#include "ui/main/main_form.h"

#include <QClipboard>
#include <QGuiApplication>

#include "app/content_history.h"
#include "app/editor_commands.h"
#include "app/list_commands.h"
#include "platform/user_messages.h"
#include "schedule/occurrences.h"
#include "state/core.h"

namespace chimeron {

// The list, its buttons and the editor must exist by now, as the connections and the closing
// UpdateActions use them; BuildWidgets therefore calls BuildClientArea first.
void TMainForm::BuildListCommands() {
  const MainFormTexts& t = core_.texts.MainForm;
  EditAct = Named(new QAction(t.ListViewPopupMenuEdit, this), "ListViewPopupMenuEdit");
  DeleteAct = Named(new QAction(t.ListViewPopupMenuDelete, this), "ListViewPopupMenuDelete");
  SkipAct = Named(new QAction(t.ListViewPopupMenuSkip, this), "ListViewPopupMenuSkip");
  PauseItem = Named(new QAction(t.ListViewPopupMenuStop, this), "ListViewPopupMenuStop");
  ResumeItem = Named(new QAction(t.ListViewPopupMenuNoStop, this), "ListViewPopupMenuNoStop");
  CopyBodyAct = Named(new QAction(t.ListViewPopupMenuCopyBody, this), "ListViewPopupMenuCopyBody");
  PopupMenuLV = Named(new QMenu(this), "ListViewPopupMenu");
  PopupMenuLV->addActions({EditAct, DeleteAct});
  PopupMenuLV->addSeparator();
  PopupMenuLV->addActions({SkipAct, PauseItem, ResumeItem});
  PopupMenuLV->addSeparator();
  PopupMenuLV->addAction(CopyBodyAct);
  BuildCalendarCommands();

  connect(EditAct, &QAction::triggered, this, &TMainForm::EditSelectedAlarm);
  connect(ButtonEdit, &QPushButton::clicked, EditAct, &QAction::trigger);
  connect(DeleteAct, &QAction::triggered, this, [this] {
    // The triggered signal carries no modifiers, so Shift is read from the keyboard state; holding
    // it skips the question.
    DeleteWithQuestion(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
  });
  connect(ButtonDelete, &QPushButton::clicked, DeleteAct, &QAction::trigger);
  connect(SkipAct, &QAction::triggered, this, [this] { SkipSelectedAlarms(core_, ListView->SelectedRows()); });
  connect(PauseItem, &QAction::triggered, this, [this] { PauseSelectedAlarms(core_, ListView->SelectedRows()); });
  connect(ResumeItem, &QAction::triggered, this, [this] { ResumeSelectedAlarms(core_, ListView->SelectedRows()); });
  connect(CopyBodyAct, &QAction::triggered, this, [this] {
    QGuiApplication::clipboard()->setText(CopySelectedContents(core_, ListView->SelectedRows()));
  });
  connect(ListView, &AlarmListView::deleteRequested, this, [this](bool withoutQuestion) {
    // This key does not go through DeleteAct, so the action's disabled state cannot stop it and
    // the edit mode is checked here.
    if (!core_.Editor.EditMode) DeleteWithQuestion(withoutQuestion);
  });
  connect(ListView, &AlarmListView::toggleRequested, this, [this] { ToggleSelectedAlarms(core_, ListView->SelectedRows()); });
  connect(ListView, &AlarmListView::skipRequested, SkipAct, &QAction::trigger);
  connect(ListView, &AlarmListView::menuRequested, this, [this](const QPoint& at) { PopupMenuLV->popup(at); });
  connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TMainForm::UpdateActions);
  // A reset clears the selection without a selectionChanged signal; without this connection Edit
  // and Delete would stay enabled with nothing selected.
  connect(&model_, &QAbstractItemModel::modelReset, this, &TMainForm::UpdateActions);
  UpdateActions();
}

void TMainForm::UpdateActions() {
  const std::size_t selected = ListView->SelectedRows().size();
  const bool editing = core_.Editor.EditMode;
  EditAct->setEnabled(selected == 1 && !editing);
  DeleteAct->setEnabled(selected >= 1 && !editing);
  SkipAct->setEnabled(selected >= 1);
  CopyBodyAct->setEnabled(selected >= 1);
  PauseItem->setEnabled(!editing);
  ResumeItem->setEnabled(!editing);
  ButtonEdit->setEnabled(EditAct->isEnabled());
  ButtonDelete->setEnabled(DeleteAct->isEnabled());
  // Add depends on the text, not the selection: AddOrChangeAlarm does nothing with an empty one.
  editor->ButtonAdd->setEnabled(!editor->CBContent->currentText().isEmpty());
}

void TMainForm::EditSelectedAlarm() {
  const std::vector<int> rows = ListView->SelectedRows();
  if (rows.size() != 1 || core_.Editor.EditMode) return;
  editor->SetFields(BeginChange(core_, rows.front()));
}

// Drops what was typed along with the change; PutAway relies on this when the window is hidden in
// the middle of a change.
void TMainForm::ResetEditor() {
  EndChange(core_);
  editor->SetEditorToNow();
  editor->ClearEditorFields();
}

void TMainForm::AddOrChangeAlarm() {
  const EditorFields fields = editor->Fields();
  if (fields.content.isEmpty()) return;
  // Read before the core call, which may end the edit mode and so hide whether this was an add or
  // a change.
  const bool wasChanging = core_.Editor.EditMode;
  // If the core returns false, the editor is left alone and what was typed stays in it.
  if (!chimeron::AddOrChangeAlarm(core_, fields)) return;
  // After a change the drop-down list follows only at the next add.
  if (!wasChanging) LoadContentHistory();
  editor->SetEditorToNow();
  editor->ClearEditorFields();
}

void TMainForm::DeleteWithQuestion(bool withoutQuestion) {
  const std::vector<int> rows = ListView->SelectedRows();
  if (!withoutQuestion) {
    if (rows.empty()) return;
    // While the question waits, a tick, a terminal or an import may sort the list: the answer
    // deletes the alarms that were selected, wherever they are then.
    const std::vector<QUuid> selected = AlarmIdsOfRows(core_, rows);
    const MessagesTexts& t = core_.texts.Messages;
    if (!core_.messages.Question(t.TitleConfirmation, rows.size() == 1 ? t.TextDeleteAlarm : t.TextDeleteAlarms))
      return;
    // The ids become rows again only after the answer: if row 2 was selected and an import
    // meanwhile put one alarm ahead of it, its id now gives row 3.
    DeleteSelectedAlarms(core_, RowsOfAlarms(core_, selected));
    return;
  }
  // Nothing waits between reading the rows and this call, so they can be used without going
  // through ids.
  DeleteSelectedAlarms(core_, rows);
}

}  // namespace chimeron
