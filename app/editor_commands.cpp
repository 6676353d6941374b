#include "app/editor_commands.h"

#include "app/content_history.h"
#include "log/log_line.h"
#include "platform/user_messages.h"
#include "schedule/calendar.h"
#include "state/core.h"
#include "state/main_view.h"

namespace chimeron {

bool ConfirmNoDuplicate(Core& core, const EditorFields& fields) {
  const TDateTime requested = RequestedDateTime(fields);
  for (int i = 0; i < int(core.Alarms.size()); ++i) {
    if (core.Editor.EditMode && i == core.Editor.EditIndex) continue;
    if (!SameMoment(core.Alarms[std::size_t(i)].AlarmDate, requested)) continue;
    const MessagesTexts& t = core.texts.Messages;
    return core.messages.Question(t.TitleConfirmation, t.TextAlarmExist1 + QStringLiteral("\r\n") + t.TextAlarmExist2);
  }
  return true;
}

bool AddOrChangeAlarm(Core& core, const EditorFields& fields) {
  EditorState& editor = core.Editor;
  // The alarm being changed must still be there: never write into another record, and never
  // turn a change into an add behind the user's back.
  if (editor.EditMode && (editor.EditIndex < 0 || editor.EditIndex >= int(core.Alarms.size()))) {
    core.messages.Error(core.texts.Messages.TextAlarmGone);
    EndChange(core);
    return false;
  }
  if (!ConfirmNoDuplicate(core, fields)) return false;
  if (!editor.EditMode) {
    core.Alarms.push_back(RecordFromFields(fields, kFlagOn));
    if (core.Settings.LogEvent1) core.WriteLog(int(core.Alarms.size()) - 1, kMarkAdded);
    core.SortSaveRefill();
  } else {
    const int i = editor.EditIndex;
    if (core.Settings.LogEvent2) core.WriteLog(i, kMarkRemoved);
    core.Alarms[std::size_t(i)] = RecordFromFields(fields, core.Alarms[std::size_t(i)].Active);
    if (core.Settings.LogEvent1) core.WriteLog(i, kMarkAdded);
    SortAlarmList(core.Alarms);
    core.SaveAlarms();
    editor.EditMode = false;
    core.view.RefillAlarmList();
  }
  StoreContentHistory(core, fields.content);
  return true;
}

EditorFields BeginChange(Core& core, int index) {
  core.Editor.EditMode = true;
  core.Editor.EditIndex = index;
  core.view.RefillAlarmList();
  return FieldsFromRecord(core.Alarms[std::size_t(index)]);
}

void EndChange(Core& core) {
  if (!core.Editor.EditMode) return;
  core.Editor.EditMode = false;
  core.view.RefillAlarmList();
}

}  // namespace chimeron
