#pragma once

#include <QLibrary>
#include <QStringList>
#include <memory>

#include "app/calendar_format.h"

namespace chimeron {

// The calendar format of the calendar module, loaded the first time a file is read or written:
// until then the program maps none of libical. Without the module every read and write fails
// with the reason, and nothing else fails.
class ModuleCalendarFormat final : public CalendarFormat {
 public:
  // folders: where the module is looked for (ModuleFolders()).
  explicit ModuleCalendarFormat(QStringList folders);
  ~ModuleCalendarFormat() override;

  QByteArray Write(const AlarmList& alarms, const QDateTime& stamp, QString& error) override;
  ICalImport Read(const QByteArray& bytes, const QDateTime& now, const AlarmList& existing) override;

 private:
  CalendarFormat* Loaded();

  QStringList folders_;
  QLibrary library_;
  bool loadTried_ = false;
  QString loadError_;
  std::unique_ptr<CalendarFormat> format_;
};

}  // namespace chimeron
