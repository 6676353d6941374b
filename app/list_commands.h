#pragma once

#include <QString>
#include <QUuid>
#include <vector>

namespace chimeron {

class Core;

// The commands on the rows selected in the alarm list (indices into AlarmList, ascending).

// Removes the selected alarms, last first, logging each; the rest keep their order.
void DeleteSelectedAlarms(Core& core, const std::vector<int>& rows);

// The ids of the alarms in these rows, and the rows where those alarms are now (ascending,
// leaving out the ones that have gone): for a command that asks the user first, while the list
// may change under the question.
std::vector<QUuid> AlarmIdsOfRows(const Core& core, const std::vector<int>& rows);
std::vector<int> RowsOfAlarms(const Core& core, const std::vector<QUuid>& ids);
// Pause, resume or flip Active; nothing while an alarm is being changed. Pause and resume
// redraw and save only when a record changed.
void PauseSelectedAlarms(Core& core, const std::vector<int>& rows);
void ResumeSelectedAlarms(Core& core, const std::vector<int>& rows);
void ToggleSelectedAlarms(Core& core, const std::vector<int>& rows);
// The selected texts, unchanged, joined by CR LF.
QString CopySelectedContents(const Core& core, const std::vector<int>& rows);

}  // namespace chimeron
