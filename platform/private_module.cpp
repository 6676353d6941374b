/*
 * A module is found by file name in an ordered list of folders, loaded, and checked for its
 * entries. The first folder holding the file decides: if that file fails to load, later folders
 * are not tried.
 */
#include "platform/private_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace chimeron {

QStringList ModuleFolders() {
  const QString exeDir = QCoreApplication::applicationDirPath();
  return {exeDir, QDir::cleanPath(exeDir + u'/' + QStringLiteral(CHIMERON_MODULE_DIR_FROM_BIN))};
}

QString LoadModule(QLibrary& library, const QStringList& folders, const ModuleName& name,
                   std::initializer_list<const char*> entries) {
  QStringList looked;
  for (const QString& folder : folders) {
    const QString path = QDir(folder).filePath(QLatin1String(name.fileName));
    if (!QFileInfo::exists(path)) {
      looked << QDir::toNativeSeparators(QFileInfo(path).absolutePath());
      continue;
    }
    library.setFileName(path);
    if (!library.load())
      return QStringLiteral("its %1 module %2 cannot be loaded: %3").arg(name.kind, path, library.errorString());
    // On a missing entry the library stays loaded, so unloading it is left to the caller.
    for (const char* entry : entries)
      if (!library.resolve(entry)) return QStringLiteral("%1 is not Chimeron's %2 module").arg(path, name.kind);
    return {};
  }
  // Reached only when no folder held the file, so looked names every folder tried.
  return QStringLiteral("its %1 module %2 is missing (looked in %3)")
      .arg(name.kind, QLatin1String(name.fileName), looked.join(QStringLiteral(", ")));
}

}  // namespace chimeron
