/*
 * Purges, deletes and opens the log file, telling the user when a purge fails and asking before a
 * deletion.
 */
#include "app/log_commands.h"

#include <QFile>

#include "log/log_file.h"
#include "platform/desktop_shell.h"
#include "platform/user_messages.h"
#include "state/core.h"

namespace chimeron {

void PurgeLog(Core& core) {
  const LogKinds kept{core.Settings.LogEvent1, core.Settings.LogEvent2, core.Settings.LogEvent3};
  if (!PurgeLogFile(core.Values.LogFilePath, kept)) core.messages.Error(core.texts.Messages.TextWriteFileError);
}

bool DeleteLog(Core& core) {
  const MessagesTexts& texts = core.texts.Messages;
  if (!core.messages.Question(texts.TitleConfirmation, texts.TextDeleteLog)) return false;
  // A log that does not exist counts as deleted; otherwise the removal decides, and a failed one
  // gives false.
  return !QFile::exists(core.Values.LogFilePath) || QFile::remove(core.Values.LogFilePath);
}

void OpenLog(Shell& shell, const QString& logFilePath) { shell.Open(logFilePath); }

}  // namespace chimeron
