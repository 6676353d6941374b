#pragma once

#include <QPixmap>
#include <QString>

namespace chimeron {

// The built-in picture of a window kind (1 the alarm, 2 the reminder before, 3 the reminder
// after), 80 x 255, drawn from the program's own artwork.
QPixmap BuiltInAlarmPicture(int kind);

// A 16 x 16 icon of the alarm windows by name: counter_alarm, counter_reminder, next_alarm.
QPixmap SmallIcon(const QString& name);

}  // namespace chimeron
