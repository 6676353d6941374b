/*
 * Paths are put together from Qt's standard locations and the place of the executable. Nothing
 * here makes a folder or promises that the path returned exists.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace chimeron {

QString UserDataDir() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Chimeron");
}

QString DocumentsDir() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

// The first path follows the user's data location, the second is fixed below the home folder.
QStringList KAlarmCalendarFiles() {
  return {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/kalarm/calendar.ics"),
          QDir::homePath() + QStringLiteral("/.kde/share/apps/kalarm/calendar.ics")};
}

// For a program in /usr/bin with no Languages beside it, cleanPath folds
// /usr/bin/../share/chimeron into /usr/share/chimeron.
QString ProgramDir() {
  const QString exeDir = QCoreApplication::applicationDirPath();
  if (QDir(exeDir).exists(QStringLiteral("Languages"))) return exeDir;
  return QDir::cleanPath(exeDir + QStringLiteral("/../share/chimeron"));
}

QString RegistryPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Tenbrook/registry.sqlite3");
}

QString AutostartEntryPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/autostart/chimeron.desktop");
}

QString ProgramPath() { return QCoreApplication::applicationFilePath(); }

}  // namespace chimeron
