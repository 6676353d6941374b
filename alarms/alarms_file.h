#pragma once

#include <QString>

#include "alarms/alarm_list.h"

namespace chimeron {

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

// Moves a damaged alarms file aside to its name with ".old" appended; an existing ".old"
// file is never overwritten, and only a regular file is moved. False when nothing was moved.
bool MoveDamagedAlarmsFile(const QString& path);

}  // namespace chimeron
