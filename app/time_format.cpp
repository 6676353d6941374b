/*
 * Cuts the seconds out of the locale's short time format, so "HH:mm:ss" becomes "HH:mm", and
 * formats times with the result.
 */
#include "app/time_format.h"

#include <QLocale>
#include <QRegularExpression>

namespace chimeron {

QString ShortTimeFormat() {
  QString format = QLocale().timeFormat(QLocale::ShortFormat);
  format.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
  return format;
}

QString ShortTime(const QTime& time) { return QLocale().toString(time, ShortTimeFormat()); }

}  // namespace chimeron
