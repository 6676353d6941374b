#pragma once

#include <QString>

#include "alarms/alarm_rec.h"

namespace chimeron {

struct EditorState;
struct MainFormTexts;
struct TSettings;

// The row icon of an alarm: groups active (0), paused (4) and all off (8, while locked), each
// with one-time (0), repeating (1), finished (2) and being changed (3).
int RowIconIndex(const TAlarmRec& rec, int row, const TSettings& settings, const EditorState& editor);

// A cell of a row: 0 short date, 1 short time, 2 weekday, 3 one-line text. A record whose dates
// are not usable shows the invalid-date text as its date, and no time or weekday.
QString RowText(const TAlarmRec& rec, int column, const MainFormTexts& texts);

// What the row's icon shows, in words for a screen reader: the repeat kind and the state, e.g.
// "Repeat: daily, paused". The lock, which switches every alarm off, is said in place of the state.
QString RowStateText(const TAlarmRec& rec, int row, const TSettings& settings, const EditorState& editor,
                     const MainFormTexts& texts);

// The status bar's pictures: the pie is coloured while some alarm is active and unfinished.
bool AnyAlarmPending(const std::vector<TAlarmRec>& alarms);

}  // namespace chimeron
