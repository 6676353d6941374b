#include "ui/options/file_dialogs.h"

#include <QDir>
#include <QFileDialog>

namespace chimeron {

QString QtFilter(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList entries;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(u';', u' ');
    if (patterns == QLatin1String("*.*")) patterns = QStringLiteral("*");
    QString caption = parts[i];
    const qsizetype open = caption.lastIndexOf(u'(');
    if (open >= 0) caption = caption.left(open).trimmed();
    entries.append(caption + QStringLiteral(" (") + patterns + u')');
  }
  return entries.join(QStringLiteral(";;"));
}

QString QtFileDialogs::OpenFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, title, folder, QtFilter(filter));
}

QString QtFileDialogs::SaveFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                                const QString& proposedName, bool& firstFilterChosen) {
  const QString filters = QtFilter(filter);
  QString selected = filters.section(QStringLiteral(";;"), 0, 0);
  const QString chosen = QFileDialog::getSaveFileName(parent, title, QDir(folder).filePath(proposedName), filters,
                                                      &selected, QFileDialog::DontConfirmOverwrite);
  firstFilterChosen = selected == filters.section(QStringLiteral(";;"), 0, 0);
  return chosen;
}

}  // namespace chimeron
