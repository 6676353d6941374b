/*
 * Turns "caption|patterns" filters into Qt's form and asks for a file to open or save. Both
 * dialogs end in ChosenFile, which waits for the answer and gives an empty name on cancel.
 */
#include "ui/options/file_dialogs.h"

#include <QDir>
#include <QFileDialog>

namespace chimeron {

QString QtFilter(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList entries;
  // Takes the parts in pairs; a last caption without patterns is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(u';', u' ');
    if (patterns == QLatin1String("*.*")) patterns = QStringLiteral("*");
    QString caption = parts[i];
    // Cuts off the patterns shown in the caption, as they are appended again below: "Text (*.txt)"
    // becomes "Text", then "Text (*.txt)" with the converted patterns.
    const qsizetype open = caption.lastIndexOf(u'(');
    if (open >= 0) caption = caption.left(open).trimmed();
    entries.append(caption + QStringLiteral(" (") + patterns + u')');
  }
  return entries.join(QStringLiteral(";;"));
}

namespace {

// The chosen file, or empty. Modal to its own window only: an alarm window that opens meanwhile,
// and the tray icon, still take clicks.
QString ChosenFile(QFileDialog& dialog) {
  dialog.setWindowModality(Qt::WindowModal);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace

QString QtFileDialogs::OpenFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
  QFileDialog dialog(parent, title, folder, QtFilter(filter));
  dialog.setFileMode(QFileDialog::ExistingFile);
  return ChosenFile(dialog);
}

QString QtFileDialogs::SaveFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                                const QString& proposedName, bool& firstFilterChosen) {
  const QString filters = QtFilter(filter);
  QFileDialog dialog(parent, title, QDir(folder).filePath(proposedName), filters);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The dialog does not ask before an existing file is chosen, so the returned name may belong to
  // one.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.selectNameFilter(filters.section(QStringLiteral(";;"), 0, 0));
  const QString chosen = ChosenFile(dialog);
  // Set after a cancel too, so the returned name has to be looked at first.
  firstFilterChosen = dialog.selectedNameFilter() == filters.section(QStringLiteral(";;"), 0, 0);
  return chosen;
}

}  // namespace chimeron
