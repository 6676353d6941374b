#pragma once

#include <QString>

namespace chimeron {

class Core;

// Copies the alarms file to the chosen name (with ".Chimeron" appended when the alarms filter
// was chosen and the name lacks it), tells the user and logs the export.
void ExportAlarms(Core& core, const QString& chosenName, bool alarmsFilterChosen);

// Replaces every alarm with the records of the chosen file, tells the user and logs the import.
void ImportAlarms(Core& core, const QString& chosenPath);

}  // namespace chimeron
