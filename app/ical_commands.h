#pragma once

#include <QString>

#include "app/ical_import.h"
#include "i18n/texts.h"

namespace chimeron {

class Core;

// The calendar commands read and write calendar files through the calendar module, which they
// load the first time one of them runs.

// Writes every alarm to the calendar file at path (replacing it whole) and logs the export.
struct ICalExportOutcome {
  int written = -1;  // how many alarms were written; -1: no file was written
  QString error;     // with no file written: why, when it was not for the file itself
};
ICalExportOutcome ExportICalendar(Core& core, const QString& path);

// Adds the alarms of the calendar file at path to the list, never replacing one: each is logged
// as an addition, then the list is sorted, saved and redrawn, and the import is logged.
struct ICalImportOutcome {
  ICalImport read;       // read.error not empty: nothing was added, and this says why
  bool saved = true;     // false: the alarms are in the list but the alarms file could not be written
};
ICalImportOutcome ImportICalendar(Core& core, const QString& path);

// What the user is told after an import: how many alarms were added, how many in a simpler form
// and why, how many were not added and why; or why the file was refused.
QString ImportSummary(const MessagesTexts& texts, const QString& path, const ICalImportOutcome& outcome);

// The same two commands for a window: they tell the user how it went.
void ExportICalendarAndTell(Core& core, const QString& path);
void ImportICalendarAndTell(Core& core, const QString& path);

}  // namespace chimeron
