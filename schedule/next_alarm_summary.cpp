/*
 * Boils the alarm list down to one line for the user: a pass over the list compares calendar days,
 * a text step chooses between fixed texts and the two counts, and the Core entry point puts the
 * result in the tray hint and returns it.
 */
#include "schedule/next_alarm_summary.h"

#include "i18n/texts.h"
#include "schedule/calendar.h"
#include "state/core.h"
#include "state/main_view.h"
#include "state/settings.h"

namespace chimeron {

DueCounts CountDueAlarms(const AlarmList& alarms, TDateTime now) {
  const double today = DayPart(now);
  const double tomorrow = today + 1;
  DueCounts counts;
  for (const TAlarmRec& rec : alarms) {
    if (!IsSet(rec.Active) || IsSet(rec.AlarmDone) || !HasUsableDates(rec)) continue;
    ++counts.active;
    const double day = DayPart(rec.AlarmDate);
    if (day == today) {
      ++counts.today;
      // The list holds a daily alarm once, under a single date, so one due today at 8:00 would be
      // missing from tomorrow's count without this.
      if (rec.RepeatKind == kRepeatDaily && IsAllowedDate(rec, tomorrow)) ++counts.tomorrow;
    } else if (day == tomorrow && IsAllowedDate(rec, tomorrow)) {
      ++counts.tomorrow;
    }
  }
  return counts;
}

QString NextAlarmSummaryText(const AlarmList& alarms, const TSettings& settings,
                             const MainFormTexts& texts, TDateTime now) {
  if (settings.AlarmsNo) return texts.HintBlock;
  if (alarms.empty()) return texts.HintNoAlarms;
  const DueCounts counts = CountDueAlarms(alarms, now);
  // Active alarms due only after tomorrow pass this check and give two zeros.
  if (counts.active == 0) return texts.HintNoActiveAlarms;
  return QStringLiteral("%1 %2, %3 %4")
      .arg(texts.HintToday)
      .arg(counts.today)
      .arg(texts.HintTomorrow)
      .arg(counts.tomorrow);
}

QString NextAlarmSummary(Core& core) {
  const QString text = NextAlarmSummaryText(core.Alarms, core.Settings, core.texts.MainForm, core.Now());
  core.view.SetTrayHint(QStringLiteral("Chimeron\n") + text);
  return text;
}

}  // namespace chimeron
