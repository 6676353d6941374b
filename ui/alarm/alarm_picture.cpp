#include "ui/alarm/alarm_picture.h"

#include <QIcon>

namespace chimeron {

QPixmap BuiltInAlarmPicture(int kind) {
  return QIcon(QStringLiteral(":/pictures/alarm%1.svg").arg(kind)).pixmap(QSize(80, 255));
}

QPixmap SmallIcon(const QString& name) {
  return QIcon(QStringLiteral(":/icons/%1.svg").arg(name)).pixmap(QSize(16, 16));
}

}  // namespace chimeron
