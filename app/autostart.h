#pragma once

#include <QByteArray>
#include <QString>

namespace chimeron {

// Starting at login: the desktop's autostart entry for the program is the only record of it.

// The entry made from the launcher's: Exec runs this program without arguments (so that it waits
// in the tray), and the entry is enabled for every desktop.
QByteArray AutostartEntry(const QByteArray& launcher, const QString& programPath);

// Whether the entry exists, runs something (an Exec key with a value) and is not hidden
// (Hidden=true marks an entry as deleted).
bool StartsAtLogin(const QString& entryPath);

// Writes the entry (atomically, creating its folder) or removes it. False when that failed.
bool SetStartAtLogin(const QString& entryPath, bool on, const QByteArray& launcher, const QString& programPath);

}  // namespace chimeron
