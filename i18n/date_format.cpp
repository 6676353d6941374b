#include "i18n/date_format.h"

#include <QLocale>

namespace chimeron {

QString DateText(const QDate& date, QLocale::FormatType format) { return QLocale().toString(date, format); }

QString WeekdayName(int dayOfWeek) { return QLocale().dayName(dayOfWeek, QLocale::LongFormat); }

QString LongDateFormat() { return QLocale().dateFormat(QLocale::LongFormat); }

QString ShortTimeFormat() {
  const QString format = QLocale().timeFormat(QLocale::ShortFormat);
  const auto isSeconds = [&format](qsizetype i) { return i < format.size() && format[i] == u's'; };
  QString shorter;
  for (qsizetype i = 0; i < format.size(); ++i) {
    if ((format[i] == u':' || format[i] == u'.') && isSeconds(i + 1))
      i += isSeconds(i + 2) ? 2 : 1;  // ":ss", ":s", ".ss" or ".s"
    else
      shorter += format[i];
  }
  return shorter;
}

QString ShortTime(const QTime& time) { return QLocale().toString(time, ShortTimeFormat()); }

QString LongDateShortTime(const QDateTime& moment) {
  if (!moment.isValid()) return QStringLiteral("-");
  const QDateTime local = moment.toLocalTime();
  return DateText(local.date(), QLocale::LongFormat) + u' ' + ShortTime(local.time());
}

}  // namespace chimeron
