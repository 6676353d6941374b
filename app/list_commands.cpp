/*
 * Carries out list commands on alarms given by row index, changing records through the core's
 * UpdateAlarm and RemoveAlarm. Commands that change alarms hold one CoreBatch across their loop. A
 * row index is good only until the list changes, so a command that waits for the user can turn
 * rows into ids first and back into rows afterwards.
 */
#include "app/list_commands.h"

#include <algorithm>

#include "log/log_line.h"
#include "state/core.h"
#include "state/main_view.h"

namespace chimeron {
namespace {

bool Valid(const Core& core, int row) { return row >= 0 && row < int(core.Alarms.size()); }

// Any byte other than '1' counts as paused, here as in the clock and the list.
void SetActive(Core& core, const std::vector<int>& rows, bool active) {
  if (core.Editor.EditMode) return;
  const CoreBatch batch(core);
  for (const int row : rows) {
    // Rows already in the wanted state are left out: pausing rows 1 and 2 when 2 is paused updates
    // row 1 alone.
    if (!Valid(core, row) || IsSet(core.Alarms[std::size_t(row)].Active) == active) continue;
    core.UpdateAlarm(row, [active](TAlarmRec& rec) { rec.Active = Flag(active); });
  }
}

}  // namespace

void DeleteSelectedAlarms(Core& core, const std::vector<int>& rows) {
  const CoreBatch batch(core);
  std::vector<int> sorted = rows;
  // Removing from the highest row down keeps the remaining indices right: taking row 1 before row
  // 3 would shift the latter to 2.
  std::sort(sorted.begin(), sorted.end(), std::greater<>());
  // A row given twice would also remove the alarm that moved up into its place.
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  for (const int row : sorted) {
    if (!Valid(core, row)) continue;
    // Logged before the removal, while the row still holds this alarm.
    if (core.Settings.LogEvent2) core.WriteLog(row, kMarkRemoved);
    core.RemoveAlarm(row);
  }
}

std::vector<QUuid> AlarmIdsOfRows(const Core& core, const std::vector<int>& rows) {
  std::vector<QUuid> ids;
  for (const int row : rows)
    if (Valid(core, row)) ids.push_back(core.Alarms[std::size_t(row)].Id);
  return ids;
}

std::vector<int> RowsOfAlarms(const Core& core, const std::vector<QUuid>& ids) {
  std::vector<int> rows;
  for (const QUuid& id : ids)
    if (const int row = core.IndexOfAlarm(id); row >= 0) rows.push_back(row);
  // The alarms may have changed places since their ids were taken.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void PauseSelectedAlarms(Core& core, const std::vector<int>& rows) { SetActive(core, rows, false); }

void ResumeSelectedAlarms(Core& core, const std::vector<int>& rows) { SetActive(core, rows, true); }

void ToggleSelectedAlarms(Core& core, const std::vector<int>& rows) {
  if (rows.empty() || core.Editor.EditMode) return;
  const CoreBatch batch(core);
  for (const int row : rows) core.UpdateAlarm(row, [](TAlarmRec& rec) { rec.Active = Flag(!IsSet(rec.Active)); });
}

QString CopySelectedContents(const Core& core, const std::vector<int>& rows) {
  QStringList texts;
  for (const int row : rows)
    if (Valid(core, row)) texts.append(ContentText(core.Alarms[std::size_t(row)]));
  return texts.join(QStringLiteral("\r\n"));
}

}  // namespace chimeron
