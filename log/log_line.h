#pragma once

#include <QByteArray>
#include <QDateTime>

#include "alarms/alarm_rec.h"

namespace chimeron {

inline constexpr char kMarkAdded = '+';
inline constexpr char kMarkRemoved = '-';
inline constexpr char kMarkFile = '!';
// The mark is the 23rd character of every line, after the 22-character timestamp.
inline constexpr int kMarkColumn = 22;

// "yyyy-mm-dd  hh:nn:ss  M  yyyy-mm-dd  hh:nn  OnlyOn  R  text" (UTF-8, no line end).
QByteArray AlarmLogLine(const QDateTime& now, char mark, const TAlarmRec& rec);
// "yyyy-mm-dd  hh:nn:ss  M  text".
QByteArray TextLogLine(const QDateTime& now, char mark, const QString& text);

}  // namespace chimeron
