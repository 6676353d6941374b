/*
 * Derives the version text and the standard file paths from build constants, the settings and the
 * directories passed in; only DefaultSoundFile looks at the disk.
 */
#include "state/startup_values.h"

#include <QFileInfo>

#include "state/settings.h"
#include "version.h"

namespace chimeron {

QString VersionString(bool withBuild) {
  QString v = QStringLiteral("%1.%2.%3")
                  .arg(build::kVersionMajor)
                  .arg(build::kVersionMinor)
                  .arg(build::kVersionRelease);
  if (withBuild) v += QStringLiteral(".%1").arg(build::kVersionBuild);
  return v;
}

// An empty result, passed to DefaultSettings, switches the three sounds off.
QString DefaultSoundFile(const QString& programDir) {
  const QString path = programDir + QStringLiteral("/Sounds/Morning Glass.mp3");
  return QFileInfo::exists(path) ? path : QString();
}

QString AlarmsFilePathFor(const TSettings& settings, const QString& dataDir) {
  // The chosen path is returned without checking that the file exists.
  if (settings.AlarmsFileStart && !settings.AlarmsFile.isEmpty()) return settings.AlarmsFile;
  return dataDir + QStringLiteral("/My Alarms.Chimeron");
}

QString LogFilePathFor(const QString& dataDir) { return dataDir + QStringLiteral("/Chimeron.log"); }

}  // namespace chimeron
