#pragma once

#include <QString>
#include <QStringList>

namespace chimeron {

// Where the program finds its own files and keeps the user's.

// The user's application-data folder + "/Chimeron" (usually ~/.local/share/Chimeron).
QString UserDataDir();
// The user's documents folder, where the export and import dialogs start.
QString DocumentsDir();
// The folder holding Languages, Themes, Sounds and Help: the executable's folder when it holds
// "Languages" (the build tree), else the installed data folder.
QString ProgramDir();
// The settings store file.
QString RegistryPath();
// The desktop's autostart entry that starts the program at login.
QString AutostartEntryPath();
// The running program's own file.
QString ProgramPath();
// Where KAlarm keeps its active alarms, newest layout first (~/.local/share/kalarm/calendar.ics,
// then ~/.kde/share/apps/kalarm/calendar.ics).
QStringList KAlarmCalendarFiles();

}  // namespace chimeron
