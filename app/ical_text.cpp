#include "app/ical_text.h"

#include <QList>
#include <vector>

#include "alarms/stored_text.h"

namespace chimeron {
namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

// Calendars written on Windows may hold Windows-1252, read as the alarms file's texts are.
QByteArray AsUtf8(const QByteArray& bytes) { return DecodeStoredText(bytes).toUtf8(); }

// The name of a BEGIN or END line in upper case, or empty for any other line.
QByteArray ComponentName(const QByteArray& line, const QByteArray& keyword) {
  if (line.size() <= keyword.size() || qstrnicmp(line.constData(), keyword.constData(), keyword.size()) != 0)
    return {};
  return line.mid(keyword.size()).trimmed().toUpper();
}

QString LineError(qsizetype number, const QString& what) {
  return QStringLiteral("line %1: %2").arg(number).arg(what);
}

// Walks the unfolded lines: a line beginning with a blank or a tab continues the one before it.
QString CheckOutline(const QByteArray& text) {
  std::vector<QByteArray> open;
  bool calendarSeen = false;
  bool calendarClosed = false;
  qsizetype number = 0;
  for (QByteArray line : text.split('\n')) {
    ++number;
    if (line.endsWith('\r')) line.chop(1);
    if (line.isEmpty() || line.front() == ' ' || line.front() == '\t') {
      if (!line.isEmpty() && !calendarSeen) return LineError(number, QStringLiteral("a continued line before BEGIN:VCALENDAR"));
      continue;
    }
    if (calendarClosed) {
      // Some programs write several calendars into one file, one after the other.
      if (ComponentName(line, "BEGIN:") != "VCALENDAR")
        return LineError(number, QStringLiteral("text after END:VCALENDAR"));
      calendarClosed = false;
    }
    if (!calendarSeen && ComponentName(line, "BEGIN:") != "VCALENDAR")
      return QStringLiteral("this is not an iCalendar file: it does not begin with BEGIN:VCALENDAR");
    calendarSeen = true;
    if (!line.contains(':')) return LineError(number, QStringLiteral("\"%1\" is not a property (name:value)").arg(QString::fromUtf8(line.left(40))));
    if (const QByteArray begun = ComponentName(line, "BEGIN:"); !begun.isEmpty()) {
      if (open.size() >= 16) return LineError(number, QStringLiteral("components are nested too deeply"));
      open.push_back(begun);
    } else if (const QByteArray ended = ComponentName(line, "END:"); !ended.isEmpty()) {
      if (open.empty() || open.back() != ended)
        return LineError(number, open.empty() ? QStringLiteral("END:%1 without its BEGIN").arg(QString::fromUtf8(ended))
                                              : QStringLiteral("END:%1 where END:%2 was due")
                                                    .arg(QString::fromUtf8(ended), QString::fromUtf8(open.back())));
      open.pop_back();
      calendarClosed = open.empty();
    } else if (open.empty()) {
      return LineError(number, QStringLiteral("a property outside the calendar"));
    }
  }
  if (!calendarSeen) return QStringLiteral("the file is empty");
  if (!open.empty())
    return QStringLiteral("the file ends before END:%1: it may have been cut short").arg(QString::fromUtf8(open.back()));
  return {};
}

}  // namespace

PreparedCalendar PrepareCalendarText(const QByteArray& bytes) {
  PreparedCalendar prepared;
  if (bytes.contains('\0')) {
    prepared.error = QStringLiteral("this is not an iCalendar file: it holds binary data");
    return prepared;
  }
  prepared.text = AsUtf8(bytes.startsWith(kBom) ? bytes.mid(3) : bytes);
  prepared.error = CheckOutline(prepared.text);
  if (!prepared.error.isEmpty()) prepared.text.clear();
  return prepared;
}

}  // namespace chimeron
