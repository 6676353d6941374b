#pragma once

#include <QColor>
#include <QWidget>

#include "state/core.h"

namespace chimeron {

// The colours of the three window kinds: light for backgrounds, strong for frames and titles.
QColor LightKindColor(AnnouncementKind kind);
QColor StrongKindColor(AnnouncementKind kind);
// The light red of the reminder-minutes boxes.
inline QColor ReminderBoxColor() { return QColor(255, 198, 198); }

// The kind's number: 1 the alarm, 2 the reminder before, 3 the reminder after.
int KindNumber(AnnouncementKind kind);

// The kind's name as the window title: "Alarm", "Remind me before" or "Remind me after".
QString KindTitle(const Core& core, AnnouncementKind kind);

// The "Next alarm: ..." line with the long date, then with the short one for a narrow place.
QStringList NextAlarmLines(const Core& core, const Announcement& announced);

// A child widget at a place of the window's design, in pixels.
template <typename W>
W* Place(QWidget* parent, int left, int top, int width, int height) {
  auto* w = new W(parent);
  w->setGeometry(left, top, width, height);
  return w;
}

// Fills the widget's background (and its text area's) with the colour.
void FillBackground(QWidget* widget, const QColor& color);

}  // namespace chimeron
