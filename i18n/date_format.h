#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

namespace chimeron {

// Dates and times as the user's locale writes them. Every window, the list and the log
// information take their texts from here, so that they all agree.

QString DateText(const QDate& date, QLocale::FormatType format);
// dayOfWeek counts from 1, Monday, as QDate does.
QString WeekdayName(int dayOfWeek);
QString LongDateFormat();

// The locale's short time format in hours and minutes: some locales (C among them) put seconds
// into their short format, which an alarm clock that counts in minutes never shows.
QString ShortTimeFormat();
QString ShortTime(const QTime& time);

// The long date and the short time of a moment in local time; "-" when there is none.
QString LongDateShortTime(const QDateTime& moment);

}  // namespace chimeron
