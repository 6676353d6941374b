#pragma once

#include <vector>

#include "app/editor_fields.h"

namespace chimeron {

class Core;

// Whether another alarm than the one at skipIndex stands at the requested minute.
bool HasAlarmAtMinute(const Core& core, const EditorFields& fields, int skipIndex);

// Whether an add or change may go on: when another alarm (the one being changed excepted) stands
// at the requested minute, the user is asked.
bool ConfirmNoDuplicate(Core& core, const EditorFields& fields);

// Adds a new alarm from the fields, or writes them over the alarm being changed; logs, sorts and
// stores the text in the content history (the list is saved and shown again as the change ends). False when the user declined the
// duplicate question or the alarm being changed no longer exists (nothing changed).
bool AddOrChangeAlarm(Core& core, const EditorFields& fields);

// Appends a new alarm from the fields, logs it and sorts the list, which is then saved and shown
// again; an alarm being changed in the editor stays the one loaded. False when the alarms file
// could not be written.
bool AddAlarm(Core& core, const EditorFields& fields);
// The same for whole records, appended in order (an import).
bool AddRecords(Core& core, const std::vector<TAlarmRec>& records);

// Enters change mode for the alarm at index; returns its fields for the editor.
EditorFields BeginChange(Core& core, int index);
// Leaves change mode without writing anything.
void EndChange(Core& core);

}  // namespace chimeron
