/*
 * Turns the digits typed into a time box into a time by trying ways to split them into hours and
 * minutes, and takes the first split in range. A colon, or else a full stop, fixes the split;
 * without one, the number of digits decides which are tried.
 */
#include "i18n/typed_time.h"

namespace chimeron {
namespace {

bool AllDigits(QStringView text) {
  for (QChar c : text)
    if (!c.isDigit()) return false;
  return true;
}

std::optional<QTime> Time(QStringView hours, QStringView minutes) {
  // Hours are required, minutes are not: "7:" gives 07:00, ":30" nothing.
  if (hours.isEmpty() || hours.size() > 2 || minutes.size() > 2 || !AllDigits(hours) || !AllDigits(minutes))
    return std::nullopt;
  const int h = hours.toInt();
  const int m = minutes.isEmpty() ? 0 : minutes.toInt();
  if (h > 23 || m > 59) return std::nullopt;
  return QTime(h, m);
}

}  // namespace

std::optional<QTime> TypedTime(QStringView typed) {
  for (QChar separator : {u':', u'.'}) {
    if (const qsizetype at = typed.indexOf(separator); at >= 0) return Time(typed.left(at), typed.mid(at + 1));
  }
  // Empty input passes this test and ends in the default case.
  if (!AllDigits(typed)) return std::nullopt;
  switch (typed.size()) {
    case 1:
      return Time(typed, {});
    case 2:
      // "19" is an hour; "73" can only be 7:03.
      if (auto hour = Time(typed, {})) return hour;
      return Time(typed.left(1), typed.mid(1));
    case 3:
      // "730" is 7:30; "073" only 07:3.
      if (auto time = Time(typed.left(1), typed.mid(1))) return time;
      return Time(typed.left(2), typed.mid(2));
    case 4:
      return Time(typed.left(2), typed.mid(2));
    default:
      return std::nullopt;
  }
}

}  // namespace chimeron
