#pragma once

#include <QString>
#include <QTime>

namespace chimeron {

// The locale's short time format in hours and minutes: some locales (C among them) put seconds
// into their short format, which an alarm clock that counts in minutes never shows.
QString ShortTimeFormat();
QString ShortTime(const QTime& time);

}  // namespace chimeron
