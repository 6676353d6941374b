#include "ui/alarm/alarm_picture.h"

#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>

#include "state/settings.h"
#include "themes/picture_files.h"
#include "themes/theme_files.h"

namespace chimeron {
namespace {

// Pictures are made at the screens' pixel density, so that they stay sharp on dense screens.
qreal Density() { return qApp->devicePixelRatio(); }

// The built-in artwork is drawn to fill the area exactly, whatever the area's proportions.
QPixmap BuiltInPicture(int kind, QSize area) {
  QImage picture(area * Density(), QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(Density());
  picture.fill(Qt::transparent);
  QSvgRenderer artwork(QStringLiteral(":/pictures/alarm%1.svg").arg(kind));
  QPainter painter(&picture);
  artwork.render(&painter, QRectF(QPointF(0, 0), QSizeF(area)));
  painter.end();
  return QPixmap::fromImage(picture);
}

// The picture in the file stretched into the area, or the kind's built-in picture when the file
// gives none.
QPixmap StretchedOrBuiltIn(const QString& path, int kind, QSize area) {
  QImage picture = LoadPictureFile(path, area * Density());
  if (picture.isNull()) return BuiltInPicture(kind, area);
  picture.setDevicePixelRatio(Density());
  return QPixmap::fromImage(picture);
}

}  // namespace

QPixmap DrawAlarmPicture(const TSettings& settings, const QString& programDir, int kind) {
  switch (settings.Graphic) {
    case 1:
      return DrawThemeAlarmPicture(settings.Theme, programDir, kind);
    case 2: {
      const QString chosen = ChosenPictureFile(settings, kind);
      return IsDrawablePictureFile(chosen) ? StretchedOrBuiltIn(chosen, kind, kAlarmPictureSize)
                                           : DrawBuiltInAlarmPicture(kind);
    }
    default:
      return DrawBuiltInAlarmPicture(kind);
  }
}

QPixmap DrawThemeAlarmPicture(const QString& theme, const QString& programDir, int kind) {
  return StretchedOrBuiltIn(ThemeAlarmPictureFile(theme, programDir, kind), kind, kAlarmPictureSize);
}

QPixmap DrawBuiltInAlarmPicture(int kind) { return BuiltInPicture(kind, kAlarmPictureSize); }

QPixmap PreviewPictureFile(const QString& path, int kind) {
  return StretchedOrBuiltIn(path, kind, kPreviewPictureSize);
}

QPixmap SmallIcon(const QString& name) {
  // Drawn once for the run: an icon made anew for every window leaves a copy in Qt's pixmap cache.
  static const QHash<QString, QImage> icons = [] {
    QHash<QString, QImage> drawn;
    for (const char* icon : {"counter_alarm", "counter_reminder", "next_alarm"})
      drawn.insert(QLatin1String(icon), QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon)))
                                            .pixmap(QSize(16, 16))
                                            .toImage());
    return drawn;
  }();
  return QPixmap::fromImage(icons.value(name));
}

}  // namespace chimeron
