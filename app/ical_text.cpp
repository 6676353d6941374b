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

// The components opened and closed, one unfolded line after the other.
class Outline {
 public:
  // An error for the line that breaks the outline, else empty.
  QString Take(const QByteArray& line, qsizetype number) {
    if (calendarClosed_) {
      // A file may hold several calendar objects, one after the other; libical's own test files
      // also have components standing on their own between them.
      if (ComponentName(line, "BEGIN:").isEmpty()) return LineError(number, QStringLiteral("text after END:VCALENDAR"));
      calendarClosed_ = false;
    }
    if (!calendarSeen_ && ComponentName(line, "BEGIN:") != "VCALENDAR")
      return QStringLiteral("this is not an iCalendar file: it does not begin with BEGIN:VCALENDAR");
    calendarSeen_ = true;
    if (!line.contains(':'))
      return LineError(number, QStringLiteral("\"%1\" is not a property (name:value)").arg(QString::fromUtf8(line).left(40)));
    if (const QByteArray begun = ComponentName(line, "BEGIN:"); !begun.isEmpty()) {
      if (open_.size() >= 16) return LineError(number, QStringLiteral("components are nested too deeply"));
      open_.push_back(begun);
    } else if (const QByteArray ended = ComponentName(line, "END:"); !ended.isEmpty()) {
      if (open_.empty() || open_.back() != ended)
        return LineError(number, open_.empty() ? QStringLiteral("END:%1 without its BEGIN").arg(QString::fromUtf8(ended))
                                               : QStringLiteral("END:%1 where END:%2 was due")
                                                     .arg(QString::fromUtf8(ended), QString::fromUtf8(open_.back())));
      open_.pop_back();
      calendarClosed_ = open_.empty();
    } else if (open_.empty()) {
      return LineError(number, QStringLiteral("a property outside the calendar"));
    }
    return {};
  }

  // An error for a file that ends here, else empty.
  QString End() const {
    if (!calendarSeen_) return QStringLiteral("the file is empty");
    if (!open_.empty())
      return QStringLiteral("the file ends before END:%1: it may have been cut short").arg(QString::fromUtf8(open_.back()));
    return {};
  }

 private:
  std::vector<QByteArray> open_;
  bool calendarSeen_ = false;
  bool calendarClosed_ = false;
};

// A line beginning with a blank or a tab continues the one before it. RFC 5545 lets a writer fold
// anywhere, also inside a name or before the colon (Google does both), so each line is checked
// as libical reads it: whole, with its continuations joined. An error names the line it begins on.
QString CheckOutline(const QByteArray& text) {
  Outline outline;
  QByteArray unfolded;
  qsizetype unfoldedNumber = 0;
  qsizetype number = 0;
  for (QByteArray line : text.split('\n')) {
    ++number;
    if (line.endsWith('\r')) line.chop(1);
    if (line.isEmpty()) continue;
    if (line.front() == ' ' || line.front() == '\t') {
      if (unfolded.isEmpty()) return LineError(number, QStringLiteral("a continued line before BEGIN:VCALENDAR"));
      unfolded += line.mid(1);
      continue;
    }
    if (!unfolded.isEmpty())
      if (const QString error = outline.Take(unfolded, unfoldedNumber); !error.isEmpty()) return error;
    unfolded = line;
    unfoldedNumber = number;
  }
  if (!unfolded.isEmpty())
    if (const QString error = outline.Take(unfolded, unfoldedNumber); !error.isEmpty()) return error;
  return outline.End();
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
