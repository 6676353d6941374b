#pragma once

namespace chimeron {

class Core;
struct Announcement;

// What the user's answer in an alarm window does to the announced alarm. Each answer reaches the
// alarm through its id, as the alarm is now (sorted, edited or moved on meanwhile), and changes
// the window's own copy alike, which the window goes on showing; an answer for an alarm removed
// meanwhile is dropped. Each answer is one change of the list, saved and shown once; sorting and
// moving on happen once the window has closed.

// Removes the announced alarm, logging it.
void DeleteAnnouncedAlarm(Core& core, Announcement& announced);

// Remind again the given number of minutes from the current minute.
void SetReminder(Core& core, Announcement& announced, int minutes);

// No reminder: the next announcement shows the alarm's own occurrence.
void DismissWithoutReminder(Core& core, Announcement& announced);

// OK in the standard window, with the state of its "Delete" (or "Do not show alarm") and
// "Remind me" boxes and the reminder minutes.
void AnswerAlarmForm(Core& core, Announcement& announced, bool deleteTicked, bool remindTicked, int minutes);

// The compact window: a reminder armed with the shown minutes, or taken away again.
void SnoozeOn(Core& core, Announcement& announced, int minutes);
void SnoozeOff(Core& core, Announcement& announced);
// The compact window's arrows: the reminder minutes of an armed reminder.
void SetSnoozeMinutes(Core& core, Announcement& announced, int minutes);

// The compact window's first left (acknowledge, keeping a set reminder) or right click
// (no reminder; in a before-reminder the coming alarm is skipped).
void AnswerCompactClick(Core& core, Announcement& announced, bool leftButton, int shownMinutes);

}  // namespace chimeron
