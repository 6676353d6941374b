/*
 * Lists a folder's plain files and filters the names by suffix; a missing folder gives an empty
 * list.
 */
#include "platform/folder_files.h"

#include <QDir>

namespace chimeron {

QStringList FileNamesEndingWith(const QString& folder, QStringView suffix) {
  QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
  names.removeIf([suffix](const QString& name) { return !name.endsWith(suffix, Qt::CaseInsensitive); });
  return names;
}

}  // namespace chimeron
