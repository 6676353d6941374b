#include "i18n/date_format.h"

#include <QRegularExpression>

namespace chimeron {

QString DateText(const QDate& date, QLocale::FormatType format) { return QLocale().toString(date, format); }

QString WeekdayName(int dayOfWeek) { return QLocale().dayName(dayOfWeek, QLocale::LongFormat); }

QString LongDateFormat() { return QLocale().dateFormat(QLocale::LongFormat); }

QString ShortTimeFormat() {
  QString format = QLocale().timeFormat(QLocale::ShortFormat);
  format.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
  return format;
}

QString ShortTime(const QTime& time) { return QLocale().toString(time, ShortTimeFormat()); }

QString LongDateShortTime(const QDateTime& moment) {
  if (!moment.isValid()) return QStringLiteral("-");
  const QDateTime local = moment.toLocalTime();
  return DateText(local.date(), QLocale::LongFormat) + u' ' + ShortTime(local.time());
}

}  // namespace chimeron
