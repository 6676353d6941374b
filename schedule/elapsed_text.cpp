/*
 * Builds the labelled text for the time between two moments, splitting the span into whole days
 * and a clock time; the day part is left out when zero, and a span that is not finite reads
 * 0:00:00.
 */
#include "schedule/elapsed_text.h"

#include <cmath>

#include "i18n/texts.h"

namespace chimeron {

QString ElapsedText(TDateTime shown, TDateTime now, bool beforeReminder, const AlarmFormTexts& texts) {
  const QString prefix = (beforeReminder ? texts.Remain : texts.Expire) + QStringLiteral(": ");
  // A negative difference (time still to come) shows its absolute value.
  const double span = std::isfinite(now - shown) ? std::fabs(now - shown) : 0.0;
  qint64 days = qint64(span);
  qint64 ms = std::llround((span - double(days)) * 86400000.0);
  // Rounding can fill up the day: a span a fraction of a millisecond short of 2 days would
  // otherwise read 1 day and 24:00:00.
  if (ms >= 86400000) {
    ms -= 86400000;
    ++days;
  }
  const QString time = QStringLiteral("%1:%2:%3")
                           .arg(ms / 3600000)
                           .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
                           .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'));
  if (days == 0) return prefix + time;
  const QString dayWord = days == 1 ? texts.Day : texts.Days;
  return prefix + QString::number(days) + u' ' + dayWord + u' ' + texts.And + u' ' + time;
}

}  // namespace chimeron
