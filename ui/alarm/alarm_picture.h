#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace chimeron {

struct TSettings;

// The picture area of the standard alarm window and of each preview image in the options dialog.
inline constexpr QSize kAlarmPictureSize(80, 255);
inline constexpr QSize kPreviewPictureSize(50, 159);

// The picture of the standard alarm window for a kind (1 the alarm, 2 the reminder before, 3 the
// reminder after), 80 x 255: from the theme (Graphic 1) or the chosen file (Graphic 2), stretched
// into the area. Whatever cannot supply a picture (a missing, empty, oversized or undecodable
// file, an empty theme key, another Graphic value) gives the kind's built-in picture instead.
QPixmap DrawAlarmPicture(const TSettings& settings, const QString& programDir, int kind);

// The theme branch of DrawAlarmPicture, for the theme file `theme` (empty: the built-in theme).
QPixmap DrawThemeAlarmPicture(const QString& theme, const QString& programDir, int kind);

// The built-in picture of a kind, drawn from the program's own artwork at 80 x 255.
QPixmap DrawBuiltInAlarmPicture(int kind);

// A preview image, 50 x 159, of the options dialog: an existing picture file of any size
// stretched into it, else (an empty path, a missing file, another extension, an undecodable
// file) the kind's built-in picture.
QPixmap PreviewPictureFile(const QString& path, int kind);

// A 16 x 16 icon of the alarm windows by name: counter_alarm, counter_reminder, next_alarm.
QPixmap SmallIcon(const QString& name);

}  // namespace chimeron
