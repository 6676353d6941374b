#pragma once

#include <QString>

namespace chimeron {

class Core;
class Shell;

// Removes the lines of the event kinds whose logging is switched off.
void PurgeLog(Core& core);
// Asks, then deletes the log file. True when it was deleted.
bool DeleteLog(Core& core);
// Shows the log in the user's text viewer.
void OpenLog(Shell& shell, const QString& logFilePath);

}  // namespace chimeron
