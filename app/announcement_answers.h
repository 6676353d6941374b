#pragma once

namespace chimeron {

class Core;

// What the user's answer in an alarm window does to the announced record
// (Alarms[CurrentIndex]). Sorting, saving and moving on happen in the clock tick afterwards.

// Removes the announced record, logging it.
void DeleteAnnouncedAlarm(Core& core);

// Remind again the given number of minutes from the current minute.
void SetReminder(Core& core, int minutes);

// No reminder: the next announcement shows the alarm's own occurrence.
void DismissWithoutReminder(Core& core);

// OK in the standard window, with the state of its "Delete" (or "Do not show alarm") and
// "Remind me" boxes and the reminder minutes.
void AnswerAlarmForm(Core& core, bool deleteTicked, bool remindTicked, int minutes);

// The compact window: a reminder armed with the shown minutes, or taken away again.
void SnoozeOn(Core& core, int minutes);
void SnoozeOff(Core& core);
// The compact window's arrows: the reminder minutes of an armed reminder.
void SetSnoozeMinutes(Core& core, int minutes);

// The compact window's first left (acknowledge, keeping a set reminder) or right click
// (no reminder; in a before-reminder the coming alarm is skipped).
void AnswerCompactClick(Core& core, bool leftButton, int shownMinutes);

}  // namespace chimeron
