#include "app/ical_export.h"

#include <libical/ical.h>

#include "alarms/single_line.h"
#include "app/ical_repeat.h"
#include "schedule/calendar.h"
#include "state/startup_values.h"

namespace chimeron {
namespace {

// Our own properties, for what RFC 5545 has no words for.
constexpr char kOnlyOnProperty[] = "X-CHIMERON-ONLY-ON";
constexpr char kPausedProperty[] = "X-CHIMERON-PAUSED";

struct ComponentDeleter {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// Line breaks as iCalendar keeps them in a text: a single LF.
QByteArray CalendarText(const QString& text) {
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  return lines.toUtf8();
}

icaltimetype FloatingTime(TDateTime t) {
  const DateTimeParts p = DecodeDateTime(t);
  icaltimetype time = icaltime_null_time();
  time.year = p.year;
  time.month = p.month;
  time.day = p.day;
  time.hour = p.hour;
  time.minute = p.minute;
  return time;
}

void AddExtra(icalcomponent* event, const char* name, const QByteArray& value) {
  icalproperty* property = icalproperty_new_x(value.constData());
  icalproperty_set_x_name(property, name);
  icalcomponent_add_property(event, property);
}

void AddAlarm(icalcomponent* event, int minutesFromStart, const QByteArray& text) {
  icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
  icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
  icaltriggertype trigger{icaltime_null_time(), icaldurationtype_from_int(minutesFromStart * 60)};
  icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
  icalcomponent_add_property(alarm, icalproperty_new_description(text.constData()));
  icalcomponent_add_component(event, alarm);
}

icalcomponent* AlarmEvent(const TAlarmRec& rec, const QByteArray& uid, const icaltimetype& stamp) {
  const QString text = ContentText(rec);
  const QByteArray full = CalendarText(text);
  icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
  icalcomponent_add_property(event, icalproperty_new_uid(uid.constData()));
  icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
  icalcomponent_add_property(event, icalproperty_new_dtstart(FloatingTime(rec.AlarmDate)));
  icalcomponent_add_property(event, icalproperty_new_summary(ContentToSingleLine(text, true).trimmed().toUtf8().constData()));
  icalcomponent_add_property(event, icalproperty_new_description(full.constData()));
  const WrittenRepeat repeat = RepeatRule(rec);
  if (!repeat.rrule.isEmpty())
    icalcomponent_add_property(event, icalproperty_new_rrule(icalrecurrencetype_from_string(repeat.rrule.constData())));
  if (repeat.filterApart) AddExtra(event, kOnlyOnProperty, WeekdayList(rec.OnlyOn));
  if (!repeat.note.isEmpty()) icalcomponent_add_property(event, icalproperty_new_comment(repeat.note.toUtf8().constData()));
  // A calendar takes STATUS:CANCELLED for an event called off for good; a pause is undone with
  // one click, so it travels in a property of our own.
  if (!IsSet(rec.Active)) AddExtra(event, kPausedProperty, "TRUE");
  AddAlarm(event, 0, full);
  if (IsSet(rec.RemindBefore)) AddAlarm(event, -rec.BeforeMinutes, full);
  if (IsSet(rec.RemindAfter)) AddAlarm(event, rec.AfterMinutes, full);
  return event;
}

// libical writes the commas of an X- property's value bare, and a CalDAV server (Radicale) then
// reads the weekday filter as a list of values and keeps only the first day. The filter is one
// text: its commas are escaped, as RFC 5545 asks of a comma in a text.
QByteArray WithFilterCommasEscaped(const QByteArray& text) {
  const QByteArray name = QByteArray(kOnlyOnProperty) + ':';
  QList<QByteArray> lines = text.split('\n');
  for (QByteArray& line : lines)
    if (line.startsWith(name)) line.replace(",", "\\,");
  return lines.join('\n');
}

icaltimetype UtcStamp(const QDateTime& stamp) {
  return icaltime_from_timet_with_zone(time_t(stamp.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
}

}  // namespace

QByteArray AlarmUid(const TAlarmRec& rec) { return rec.Id.toString(QUuid::WithoutBraces).toLatin1(); }

QByteArray ICalendarText(const AlarmList& alarms, const QDateTime& stamp) {
  Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  const QByteArray product = "-//Tenbrook//Chimeron " + VersionString(false).toUtf8() + "//EN";
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(product.constData()));
  const icaltimetype utcStamp = UtcStamp(stamp);
  for (const TAlarmRec& rec : alarms)
    if (HasUsableDates(rec)) icalcomponent_add_component(calendar.get(), AlarmEvent(rec, AlarmUid(rec), utcStamp));
  char* text = icalcomponent_as_ical_string_r(calendar.get());
  const QByteArray bytes(text);
  icalmemory_free_buffer(text);
  return WithFilterCommasEscaped(bytes);
}

}  // namespace chimeron
