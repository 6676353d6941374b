/*
 * Builds log lines as UTF-8, both kinds on one shared head, because PurgeLogFile finds a line's
 * kind by the fixed place of its mark.
 */
#include "log/log_line.h"

#include "alarms/single_line.h"

namespace chimeron {
namespace {

// Date 10, two spaces, time 8 and two spaces make 22 characters, so the mark lands at kMarkColumn;
// a changed format must change that constant too.
QString Head(const QDateTime& now, char mark) {
  return now.toString(QStringLiteral("yyyy-MM-dd  HH:mm:ss  ")) + QChar::fromLatin1(mark) +
         QStringLiteral("  ");
}

}  // namespace

QByteArray AlarmLogLine(const QDateTime& now, char mark, const TAlarmRec& rec) {
  const QString line = Head(now, mark) +
                       ToQDate(rec.AlarmDate).toString(QStringLiteral("yyyy-MM-dd  ")) +
                       ToQTime(rec.AlarmDate).toString(QStringLiteral("HH:mm  ")) +
                       QString::fromLatin1(rec.OnlyOn.data(), qsizetype(rec.OnlyOn.size())) +
                       QStringLiteral("  ") + QChar::fromLatin1(rec.RepeatKind) +
                       QStringLiteral("  ") + ContentToSingleLine(ContentText(rec), true);
  return line.toUtf8();
}

// The text goes in as it is, so a line break in it would split the entry.
QByteArray TextLogLine(const QDateTime& now, char mark, const QString& text) {
  return (Head(now, mark) + text).toUtf8();
}

}  // namespace chimeron
