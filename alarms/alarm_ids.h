#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "alarms/alarm_list.h"

namespace chimeron {

// The ids of the alarms live beside the alarms file, whose 303-byte records have no room for
// them: a small file of their own, written with the list. It keeps, for each record in file
// order, the id and two fingerprints (of the whole record and of its text), so that ids are
// found again when the alarms file was changed without it (another program, an older copy, a
// crash between the two writes): a record takes the id of an equal record first, then that of
// one with the same text. Records that match nothing get new ids. A store that is missing or
// damaged thus loses no alarm, only ids.

// The id store of the alarms file at alarmsFilePath.
QString AlarmIdsPath(const QString& alarmsFilePath);

// The fingerprint of one stored record (its 303 bytes) or of a text.
std::uint64_t Fingerprint(const char* bytes, qsizetype size);

// Gives every record of list its id from the store at path; recordPrints are the fingerprints
// of the records as the alarms file holds them, in list order.
void AssignStoredIds(const QString& path, AlarmList& list, const std::vector<std::uint64_t>& recordPrints);

// Writes the store for list; recordPrints as above. False when it could not be written.
bool WriteAlarmIds(const QString& path, const AlarmList& list, const std::vector<std::uint64_t>& recordPrints);

// Gives a new id to every record from `first` on that has none.
void GiveMissingIds(AlarmList& list, std::size_t first = 0);

}  // namespace chimeron
