#include "app/module_calendar_format.h"

#include "app/calendar_module_abi.h"
#include "platform/private_module.h"

namespace chimeron {

ModuleCalendarFormat::ModuleCalendarFormat(QStringList folders) : folders_(std::move(folders)) {}

// The module stays mapped after the format it made is gone: a later command finds it loaded.
ModuleCalendarFormat::~ModuleCalendarFormat() = default;

CalendarFormat* ModuleCalendarFormat::Loaded() {
  if (!std::exchange(loadTried_, true)) {
    loadError_ = LoadModule(library_, folders_,
                            {calendar_module::kFileName, QStringLiteral("calendar")},
                            {calendar_module::kCreate});
    if (loadError_.isEmpty())
      format_.reset(reinterpret_cast<calendar_module::CreateFunction>(library_.resolve(calendar_module::kCreate))());
  }
  return format_.get();
}

QByteArray ModuleCalendarFormat::Write(const AlarmList& alarms, const QDateTime& stamp, QString& error) {
  CalendarFormat* format = Loaded();
  if (!format) {
    error = QStringLiteral("Chimeron cannot write calendar files: %1.").arg(loadError_);
    return {};
  }
  return format->Write(alarms, stamp, error);
}

ICalImport ModuleCalendarFormat::Read(const QByteArray& bytes, const QDateTime& now, const AlarmList& existing) {
  CalendarFormat* format = Loaded();
  if (!format) {
    // Said as the reason the file is refused.
    ICalImport refused;
    refused.error = loadError_;
    return refused;
  }
  return format->Read(bytes, now, existing);
}

}  // namespace chimeron
