#pragma once

#include <QString>

#include "alarms/alarm_list.h"

namespace chimeron {

class UserMessages;
struct Texts;

// A usable alarms file exists, is not empty and holds whole 303-byte records.
bool IsValidAlarmsFile(const QString& path);

enum class ReadResult { Missing, Invalid, Unreadable, Loaded };

// Replaces list with the records of the file, in file order; on any other result the list
// stays as it was.
ReadResult ReadAlarmsFile(const QString& path, AlarmList& list);

// Replaces the file with the list, atomically: on failure the old file stays as it was.
// An empty list removes the file; dataDir is created when missing and removed when this
// leaves it empty.
bool WriteAlarmsFile(const QString& path, const QString& dataDir, const AlarmList& list);

// Loads the list, reporting a file that cannot be used to the user.
void LoadAlarms(const QString& path, AlarmList& list, UserMessages& messages, const Texts& texts);

// Moves a damaged alarms file aside to its name with ".old" appended; an existing ".old"
// file is never overwritten. False when nothing was moved.
bool MoveDamagedAlarmsFile(const QString& path);

}  // namespace chimeron
