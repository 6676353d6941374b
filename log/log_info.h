#pragma once

#include <QString>

namespace chimeron {

// What the options dialog shows about the log: size in KB with two decimals, and the file's
// creation and last-write times in local time; "-" for each when there is no file.
struct LogInfo {
  bool exists = false;
  QString size = QStringLiteral("-");
  QString created = QStringLiteral("-");
  QString modified = QStringLiteral("-");
};

LogInfo ReadLogInfo(const QString& path);

}  // namespace chimeron
