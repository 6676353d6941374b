/*
 * Formats a log file's size and times for display, and keeps the "-" defaults when path is no
 * regular file.
 */
#include "log/log_info.h"

#include <QFileInfo>
#include <QLocale>

#include "i18n/date_format.h"

namespace chimeron {
LogInfo ReadLogInfo(const QString& path) {
  const QFileInfo file(path);
  if (!file.isFile()) return {};
  LogInfo info;
  info.exists = true;
  QLocale locale;
  // 1234567 bytes give 1205.63 KB, without a separator after the 1.
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  info.size = locale.toString(double(file.size()) / 1024.0, 'f', 2) + QStringLiteral(" KB");
  info.created = LongDateShortTime(file.birthTime());
  info.modified = LongDateShortTime(file.lastModified());
  return info;
}

}  // namespace chimeron
