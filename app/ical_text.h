#pragma once

#include <QByteArray>
#include <QString>

namespace chimeron {

// A calendar file's bytes made ready for the iCalendar parser: UTF-8 without a byte order mark
// (bytes that are not UTF-8 read as Windows-1252, as everywhere in the program), and its outline
// checked, which the parser itself forgives too readily: the file begins with BEGIN:VCALENDAR,
// every line is a property, every BEGIN has its END. error says what is wrong, in English, with
// the line number; when it is not empty, text is not to be used.
struct PreparedCalendar {
  QByteArray text;
  QString error;
};

PreparedCalendar PrepareCalendarText(const QByteArray& bytes);

}  // namespace chimeron
