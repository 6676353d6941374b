#include "app/file_commands.h"

#include <QDir>
#include <QFileInfo>

#include "alarms/alarms_file.h"
#include "alarms/file_copy.h"
#include "app/editor_commands.h"
#include "i18n/captions.h"
#include "log/log_line.h"
#include "platform/user_messages.h"
#include "state/core.h"
#include "state/main_view.h"

namespace chimeron {

void ExportAlarms(Core& core, const QString& chosenName, bool alarmsFilterChosen) {
  const QString target = ExportTargetName(chosenName, alarmsFilterChosen);
  const QString& alarmsFile = core.Values.AlarmsFilePath;
  // A failed copy is judged below by what lies under the target name, as the user sees it.
  if (!IsSameFile(target, alarmsFile) && QFileInfo::exists(alarmsFile)) CopyFileReplacing(alarmsFile, target);
  if (!IsValidAlarmsFile(target)) {
    core.messages.Error(core.texts.Messages.TextExportError);
    return;
  }
  core.messages.Notice(core.texts.Messages.TitleInformation, core.texts.Messages.TextExport);
  if (core.Settings.LogEvent3)
    core.WriteLog(kMarkFile, PlainCaption(core.texts.OptionsForm.BtnExport) + QStringLiteral(": ") + target);
}

void ImportAlarms(Core& core, const QString& chosenPath) {
  const MessagesTexts& texts = core.texts.Messages;
  if (!QFileInfo(chosenPath).isFile()) {
    core.messages.Error(texts.TextImportError);
    return;
  }
  if (!IsValidAlarmsFile(chosenPath)) {
    core.messages.Error(texts.TextWrongFile);
    return;
  }
  const QString& alarmsFile = core.Values.AlarmsFilePath;
  if (!core.Values.DataDir.isEmpty()) QDir().mkpath(core.Values.DataDir);
  if (!IsSameFile(chosenPath, alarmsFile) && !CopyFileReplacing(chosenPath, alarmsFile)) {
    core.messages.Error(texts.TextWriteFileError);
    return;
  }
  // The imported list replaces the one the editor's index points into: leave change mode, so
  // that a later "Change" can never write into another record.
  {
    const CoreBatch batch(core);
    EndChange(core);
    core.LoadAlarms();
    // Written at once with the ids its alarms take now.
    core.SaveAlarms();
  }
  core.messages.Notice(texts.TitleInformation, texts.TextImport);
  if (core.Settings.LogEvent3)
    core.WriteLog(kMarkFile, PlainCaption(core.texts.OptionsForm.BtnImport) + QStringLiteral(": ") + chosenPath);
}

}  // namespace chimeron
