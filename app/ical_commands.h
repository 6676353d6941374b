#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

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

// An import in two halves, so that the first can run away from the event loop: the file read
// and converted against a copy of the list (moduleFolders: where the calendar module is), then
// the alarms added to the list as it is now. The additions are logged, the list is sorted,
// saved and redrawn, and the import is logged.
struct ICalImportOutcome {
  ICalImport read;       // read.error not empty: nothing was added, and this says why
  bool saved = true;     // false: the alarms are in the list but the alarms file could not be written
};
ICalImport ReadCalendarFile(const QString& path, const QDateTime& now, const AlarmList& existing,
                            const QStringList& moduleFolders);
ICalImportOutcome AddImportedAlarms(Core& core, const QString& path, ICalImport read);
// Both halves in one go, on this thread.
ICalImportOutcome ImportICalendar(Core& core, const QString& path);

// What the user is told after an import: how many alarms were added, how many in a simpler form
// and why, how many were not added and why; or why the file was refused.
QString ImportSummary(const MessagesTexts& texts, const QString& path, const ICalImportOutcome& outcome);

// The export for a window, which tells the user how it went.
void ExportICalendarAndTell(Core& core, const QString& path);
// Tells the user how an import went, in a notice, or in an error when the file was refused.
void TellImportOutcome(Core& core, const QString& path, const ICalImportOutcome& outcome);

}  // namespace chimeron
