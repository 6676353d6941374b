#pragma once

#include <QString>
#include <QStringList>

#include "product_links.h"

namespace chimeron {

struct TSettings;

// Values fixed at start-up that every part of the program reads.
struct StartupValues {
  QString AppVersion;
  QString DataDir;
  QString AlarmsFilePath;
  QString LogFilePath;
  QString ProgramDir;  // holds Languages, Themes, Sounds, Help
  QStringList LanguageFiles;  // the usable language files; the setting Language indexes it
  QString HelpFilePath;
  // Build settings; empty hides the update command and the e-mail line.
  QString WebSite = QString::fromUtf8(build::kWebSite);
  QString MakerEmail = QString::fromUtf8(build::kMakerEmail);
};

// The version of the program: "major.minor.release", or with the build number appended.
QString VersionString(bool withBuild);

// ProgramDir + "/Sounds/Morning Glass.mp3" when that file exists, else empty.
QString DefaultSoundFile(const QString& programDir);

// AlarmsFile when AlarmsFileStart is on and AlarmsFile is not empty; otherwise the standard
// file in DataDir.
QString AlarmsFilePathFor(const TSettings& settings, const QString& dataDir);
QString LogFilePathFor(const QString& dataDir);

}  // namespace chimeron
