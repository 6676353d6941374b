/*
 * Puts calendar export and import into the list's popup menu and the Program menu, and asks for
 * the file to use. Both menus hold the same two actions, so setting a caption once updates both.
 * Export goes on to the core at once, while import hands the chosen path on by signal. An empty
 * path from the dialog ends either command.
 */
#include "ui/main/main_form.h"

#include <QFileInfo>

#include "app/ical_commands.h"
#include "i18n/captions.h"
#include "platform/paths.h"
#include "state/core.h"

namespace chimeron {
namespace {

QString CalendarFilter(const MainFormTexts& t) {
  return t.DialogICalFilter + QStringLiteral(" (*.ics)|*.ics");
}

// The menu's caption without its trailing dots, as the dialog's title.
QString DialogTitle(const QString& caption) {
  QString title = PlainCaption(caption);
  while (title.endsWith(u'.') || title.endsWith(u'\u2026')) title.chop(1);
  return title;
}

}  // namespace

// Needs the popup menu and TClose to exist: BuildListCommands calls this after making the popup,
// and BuildWidgets builds the Program menu before that.
void TMainForm::BuildCalendarCommands() {
  ExportICalAct = Named(new QAction(this), "ListViewPopupMenuExportICal");
  ImportICalAct = Named(new QAction(this), "ListViewPopupMenuImportICal");
  PopupMenuLV->addSeparator();
  PopupMenuLV->addActions({ExportICalAct, ImportICalAct});
  // The list's menu opens only over a selected alarm; an empty list is reached from here.
  MProgram->insertActions(TClose, {ExportICalAct, ImportICalAct});
  MProgram->insertSeparator(TClose);
  connect(ExportICalAct, &QAction::triggered, this, &TMainForm::ExportCalendarFile);
  connect(ImportICalAct, &QAction::triggered, this, &TMainForm::ImportCalendarFile);
  ApplyCalendarTexts();
}

void TMainForm::ApplyCalendarTexts() {
  const MainFormTexts& t = core_.texts.MainForm;
  ExportICalAct->setText(t.ListViewPopupMenuExportICal);
  ImportICalAct->setText(t.ListViewPopupMenuImportICal);
}

void TMainForm::ExportCalendarFile() {
  const MainFormTexts& t = core_.texts.MainForm;
  bool filterChosen = true;
  QString chosen = fileDialogs_->SaveFile(this, DialogTitle(t.ListViewPopupMenuExportICal), DocumentsDir(),
                                          CalendarFilter(t), QStringLiteral("Chimeron.ics"), filterChosen);
  if (chosen.isEmpty()) return;
  // If filterChosen is true after the dialog, "plan" becomes "plan.ics" and "plan.txt" becomes
  // "plan.txt.ics", while "plan.ICS" stays as it is.
  if (filterChosen && QFileInfo(chosen).suffix().compare(QLatin1String("ics"), Qt::CaseInsensitive) != 0)
    chosen += QStringLiteral(".ics");
  ExportICalendarAndTell(core_, chosen);
}

void TMainForm::ImportCalendarFile() {
  const MainFormTexts& t = core_.texts.MainForm;
  const QString chosen =
      fileDialogs_->OpenFile(this, DialogTitle(t.ListViewPopupMenuImportICal), DocumentsDir(), CalendarFilter(t));
  if (!chosen.isEmpty()) emit calendarImportChosen(chosen);
}

}  // namespace chimeron
