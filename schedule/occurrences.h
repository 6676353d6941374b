#pragma once

#include <QLocale>
#include <QString>
#include <vector>

namespace chimeron {

class Core;
struct Announcement;

// Moves a repeating alarm on by one period and then to an allowed weekday, logging the old
// occurrence ("-") and the new one ("+"). The new date may still lie in the past.
void AdvanceOccurrence(Core& core, int index);

// "Do not show alarm" in a before-reminder of Alarms[index]: the coming occurrence is skipped, so
// the alarm ends up after now on an allowed day, its after-reminder moving with it. An index out
// of range changes nothing. The caller saves.
void SkipComingAlarm(Core& core, int index);

// The list's Skip command over the selected rows (indices into AlarmList): each moves on by one
// occurrence. Nothing happens while the editor is changing an alarm.
void SkipSelectedAlarms(Core& core, const std::vector<int>& selectedRows);

// The date of the occurrence after the one announced, in the long date format unless told
// otherwise; empty for an alarm that does not repeat.
QString NextAlarmText(const Core& core, const Announcement& announced,
                      QLocale::FormatType format = QLocale::LongFormat);

}  // namespace chimeron
