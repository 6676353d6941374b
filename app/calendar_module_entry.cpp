// The entry point of the calendar module, which carries libical so that the program maps it only
// once a calendar file is read or written. ModuleCalendarFormat resolves this name.
#include "app/calendar_module_abi.h"
#include "app/ical_export.h"

namespace chimeron {
namespace {

class LibicalCalendarFormat final : public CalendarFormat {
 public:
  QByteArray Write(const AlarmList& alarms, const QDateTime& stamp, QString&) override {
    return ICalendarText(alarms, stamp);
  }
  ICalImport Read(const QByteArray& bytes, const QDateTime& now, const AlarmList& existing) override {
    return ReadICalendar(bytes, now, existing);
  }
};

}  // namespace
}  // namespace chimeron

extern "C" Q_DECL_EXPORT chimeron::CalendarFormat* chimeron_calendar_create() {
  return new chimeron::LibicalCalendarFormat;
}
