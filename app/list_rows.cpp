/*
 * Turns an alarm record, with the settings and editor state, into what its list row shows: an icon
 * index, cell texts and a state in words. The icon and the words test the same flags but combine
 * them differently. The icon has room for one of editing, finished and repeating, in that order,
 * while the words can name editing and finished together.
 */
#include "app/list_rows.h"

#include <QLocale>
#include <QStringList>
#include <utility>

#include "alarms/single_line.h"
#include "i18n/date_format.h"
#include "schedule/calendar.h"
#include "state/core.h"

namespace chimeron {

int RowIconIndex(const TAlarmRec& rec, int row, const TSettings& settings, const EditorState& editor) {
  // The lock outranks the paused flag. Group plus offset gives the index: a paused, finished alarm
  // is 4 + 2 = 6, or 8 + 2 = 10 while locked.
  const int group = settings.AlarmsNo ? 8 : !IsSet(rec.Active) ? 4 : 0;
  int offset = 1;
  if (editor.EditMode && row == editor.EditIndex)
    offset = 3;
  else if (IsSet(rec.AlarmDone))
    offset = 2;
  else if (rec.RepeatKind == kRepeatNone)
    offset = 0;
  return group + offset;
}

QString RowText(const TAlarmRec& rec, int column, const MainFormTexts& texts) {
  // The content column skips this test, so its text still shows when the dates are unusable.
  if (column < 3 && !HasUsableDates(rec)) return column == 0 ? texts.ListViewInvalidDate : QString();
  switch (column) {
    case 0:
      return DateText(ToQDate(rec.AlarmDate), QLocale::ShortFormat);
    case 1:
      return ShortTime(ToQTime(rec.AlarmDate));
    case 2:
      return WeekdayName(ToQDate(rec.AlarmDate).dayOfWeek());
    default:
      return ContentToSingleLine(ContentText(rec), true);
  }
}

QString RowStateText(const TAlarmRec& rec, int row, const TSettings& settings, const EditorState& editor,
                     const MainFormTexts& texts) {
  // Stays in place for a repeat kind that none of the four pairs matches.
  QString repeat = texts.Repeat0;
  const std::pair<char, const QString*> kinds[] = {
      {kRepeatDaily, &texts.RepeatD}, {kRepeatWeekly, &texts.RepeatW},
      {kRepeatMonthly, &texts.RepeatM}, {kRepeatYearly, &texts.RepeatY}};
  for (const auto& [kind, text] : kinds)
    if (rec.RepeatKind == kind) repeat = *text;
  QStringList state;
  if (editor.EditMode && row == editor.EditIndex) state << texts.RowEditing;
  if (IsSet(rec.AlarmDone)) state << texts.RowDone;
  if (settings.AlarmsNo)
    state << texts.HintBlock;
  else
    state << (IsSet(rec.Active) ? texts.RowActive : texts.RowPaused);
  return texts.GroupRepeat + QStringLiteral(": ") + repeat + QStringLiteral(", ") + state.join(QStringLiteral(", "));
}

bool AnyAlarmPending(const std::vector<TAlarmRec>& alarms) {
  return std::any_of(alarms.begin(), alarms.end(),
                     [](const TAlarmRec& r) { return !IsSet(r.AlarmDone) && IsSet(r.Active); });
}

}  // namespace chimeron
