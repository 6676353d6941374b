#include "app/editor_commands.h"

#include <algorithm>

#include "app/content_history.h"
#include "log/log_line.h"
#include "platform/user_messages.h"
#include "schedule/calendar.h"
#include "state/core.h"
#include "state/main_view.h"

namespace chimeron {

bool HasAlarmAtMinute(const Core& core, const EditorFields& fields, int skipIndex) {
  const TDateTime requested = RequestedDateTime(fields);
  for (int i = 0; i < int(core.Alarms.size()); ++i)
    if (i != skipIndex && SameMoment(core.Alarms[std::size_t(i)].AlarmDate, requested)) return true;
  return false;
}

bool ConfirmNoDuplicate(Core& core, const EditorFields& fields) {
  if (!HasAlarmAtMinute(core, fields, core.Editor.EditMode ? core.Editor.EditIndex : -1)) return true;
  const MessagesTexts& t = core.texts.Messages;
  return core.messages.Question(t.TitleConfirmation, t.TextAlarmExist1 + QStringLiteral("\r\n") + t.TextAlarmExist2);
}

namespace {

// Appends the records, logs them and sorts the list; an alarm being changed in the editor stays
// the one loaded.
void AppendSorted(Core& core, const std::vector<TAlarmRec>& records) {
  const EditorState& editor = core.Editor;
  const bool holding = editor.EditMode && editor.EditIndex >= 0 && editor.EditIndex < int(core.Alarms.size());
  const TAlarmRec held = holding ? core.Alarms[std::size_t(editor.EditIndex)] : TAlarmRec();
  const int first = int(core.Alarms.size());
  core.AppendAlarms(records);
  if (core.Settings.LogEvent1) core.WriteLog(first, int(records.size()), kMarkAdded);
  core.SortAlarms();
  // Records equal in every field are interchangeable, so the first equal one is the one loaded.
  if (holding)
    core.SetEditor({true, int(std::find(core.Alarms.begin(), core.Alarms.end(), held) - core.Alarms.begin())});
}

}  // namespace

bool AddAlarm(Core& core, const EditorFields& fields) { return AddRecords(core, {RecordFromFields(fields, kFlagOn)}); }

bool AddRecords(Core& core, const std::vector<TAlarmRec>& records) {
  {
    const CoreBatch batch(core);
    AppendSorted(core, records);
  }
  return core.AlarmsSaved();
}


bool AddOrChangeAlarm(Core& core, const EditorFields& fields) {
  const EditorState& editor = core.Editor;
  // The alarm being changed must still be there: never write into another record, and never
  // turn a change into an add behind the user's back.
  if (editor.EditMode && (editor.EditIndex < 0 || editor.EditIndex >= int(core.Alarms.size()))) {
    core.messages.Error(core.texts.Messages.TextAlarmGone);
    EndChange(core);
    return false;
  }
  if (!ConfirmNoDuplicate(core, fields)) return false;
  if (!editor.EditMode) {
    AddAlarm(core, fields);
  } else {
    const CoreBatch batch(core);
    const int i = editor.EditIndex;
    if (core.Settings.LogEvent2) core.WriteLog(i, kMarkRemoved);
    core.UpdateAlarm(i, [&fields](TAlarmRec& rec) { rec = RecordFromFields(fields, rec.Active); });
    if (core.Settings.LogEvent1) core.WriteLog(i, kMarkAdded);
    core.SortAlarms();
    core.SetEditor({false, i});
  }
  StoreContentHistory(core, fields.content);
  return true;
}

EditorFields BeginChange(Core& core, int index) {
  core.SetEditor({true, index});
  return FieldsFromRecord(core.Alarms[std::size_t(index)]);
}

void EndChange(Core& core) {
  if (!core.Editor.EditMode) return;
  core.SetEditor({false, core.Editor.EditIndex});
}

}  // namespace chimeron
