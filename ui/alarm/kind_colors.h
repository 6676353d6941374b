#pragma once

#include <QColor>

#include "app/core.h"

namespace chimeron {

// The colours of the three window kinds: light for backgrounds, strong for frames and titles.
QColor LightKindColor(AnnouncementKind kind);
QColor StrongKindColor(AnnouncementKind kind);
// The light red of the reminder-minutes boxes.
inline QColor ReminderBoxColor() { return QColor(255, 198, 198); }

// The kind's number: 1 the alarm, 2 the reminder before, 3 the reminder after.
int KindNumber(AnnouncementKind kind);

}  // namespace chimeron
