#pragma once

#include <QString>
#include <vector>

namespace chimeron {

class Core;

// The commands on the rows selected in the alarm list (indices into AlarmList, ascending).

// Removes the selected alarms, last first, logging each; the rest keep their order.
void DeleteSelectedAlarms(Core& core, const std::vector<int>& rows);
// Pause, resume or flip Active; nothing while an alarm is being changed. Pause and resume
// redraw and save only when a record changed.
void PauseSelectedAlarms(Core& core, const std::vector<int>& rows);
void ResumeSelectedAlarms(Core& core, const std::vector<int>& rows);
void ToggleSelectedAlarms(Core& core, const std::vector<int>& rows);
// The selected texts, unchanged, joined by CR LF.
QString CopySelectedContents(const Core& core, const std::vector<int>& rows);

}  // namespace chimeron
