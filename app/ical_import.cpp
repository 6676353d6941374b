#include "app/ical_import.h"

#include <algorithm>
#include <libical/ical.h>
#include <memory>
#include <optional>
#include <set>

#include "alarms/single_line.h"
#include "app/editor_fields.h"
#include "app/ical_html.h"
#include "app/ical_occurrences.h"
#include "app/ical_repeat.h"
#include "app/ical_text.h"
#include "schedule/calendar.h"

namespace chimeron {
namespace {

constexpr int kMostMinutes = 180;

struct ComponentDeleter {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

QByteArray ExtraValue(icalcomponent* component, const char* name) {
  for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_X_PROPERTY); p;
       p = icalcomponent_get_next_property(component, ICAL_X_PROPERTY))
    if (qstricmp(icalproperty_get_x_name(p), name) == 0) return QByteArray(icalproperty_get_x(p)).trimmed();
  return {};
}

// Outlook keeps an HTML copy of the description beside it.
bool HasHtmlCopy(icalcomponent* component) {
  for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_X_PROPERTY); p;
       p = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
    icalparameter* type = icalproperty_get_first_parameter(p, ICAL_FMTTYPE_PARAMETER);
    if (qstricmp(icalproperty_get_x_name(p), "X-ALT-DESC") == 0 && type &&
        qstricmp(icalparameter_get_fmttype(type), "text/html") == 0)
      return true;
  }
  return false;
}

QString TextOf(icalproperty* property) {
  icalvalue* value = property ? icalproperty_get_value(property) : nullptr;
  const char* text = value && icalvalue_isa(value) == ICAL_TEXT_VALUE ? icalvalue_get_text(value) : nullptr;
  return text ? QString::fromUtf8(text).trimmed() : QString();
}

// The words of one of KAlarm's properties, such as "REMINDER;DEFERRAL" or "DATE,LATECANCEL;5".
QList<QByteArray> KAlarmWords(icalcomponent* c, const char* name) {
  QByteArray value = ExtraValue(c, name).toUpper();
  return value.replace(',', ';').split(';');
}

struct EventTimes {
  icaltimetype anchor = icaltime_null_time();  // the alarm's own time: the start, or a task's due time
  icaltimetype start = icaltime_null_time();
  icaltimetype end = icaltime_null_time();
  bool unknownZone = false;
  bool dateOnly = false;  // a time that stands for its whole day
};

// Where the occurrences are walked from: the anchor, or its day alone.
icaltimetype FirstOccurrence(const EventTimes& times) {
  icaltimetype first = times.anchor;
  if (times.dateOnly) {
    first.is_date = 1;
    first.hour = first.minute = first.second = 0;
    first.zone = nullptr;
  }
  return first;
}

EventTimes TimesOf(icalcomponent* c) {
  EventTimes times;
  bool unknown = false;
  if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY))
    times.start = WithZone(icalcomponent_get_dtstart(c), p, unknown);
  const bool task = icalcomponent_isa(c) == ICAL_VTODO_COMPONENT;
  if (icalproperty* p = icalcomponent_get_first_property(c, task ? ICAL_DUE_PROPERTY : ICAL_DTEND_PROPERTY))
    times.end = WithZone(task ? icalcomponent_get_due(c) : icalcomponent_get_dtend(c), p, unknown);
  else if (!task && !icaltime_is_null_time(times.start))
    times.end = icalcomponent_get_dtend(c);
  // A task is about its due time; its start only when it has none.
  times.anchor = task && !icaltime_is_null_time(times.end) ? times.end : times.start;
  times.unknownZone = unknown;
  // KAlarm writes a date-only alarm as a time with the flag DATE.
  times.dateOnly = KAlarmWords(c, "X-KDE-KALARM-FLAGS").contains("DATE");
  return times;
}

// Where each reminder lies, in seconds from the alarm's own time.
struct Reminders {
  std::vector<qint64> before;  // positive: seconds ahead
  std::vector<qint64> after;
  bool notAMessage = false;    // KAlarm's main alarm runs a command, plays a sound or mails
  QString alarmText;           // the text of a displayed alarm, for an event without one
};

bool IsKAlarmSideAlarm(const QList<QByteArray>& type) {
  for (const char* side : {"DEFERRAL", "DATE_DEFERRAL", "LOGIN", "PRE", "POST", "DISPLAYING"})
    if (type.contains(side)) return true;
  return false;
}

Reminders RemindersOf(icalcomponent* c, const EventTimes& times) {
  Reminders reminders;
  const bool kalarm = !ExtraValue(c, "X-KDE-KALARM-TYPE").isEmpty();
  bool displayed = false;
  for (icalcomponent* a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
       a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT)) {
    // KAlarm keeps deferrals, at-login and pre- and post-alarm actions as alarms of their own;
    // its main alarm has no type.
    if (IsKAlarmSideAlarm(KAlarmWords(a, "X-KDE-KALARM-TYPE"))) continue;
    icalproperty* action = icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY);
    const bool display = !action || icalproperty_get_action(action) == ICAL_ACTION_DISPLAY;
    displayed = displayed || display;
    if (display && reminders.alarmText.isEmpty())
      reminders.alarmText = TextOf(icalcomponent_get_first_property(a, ICAL_DESCRIPTION_PROPERTY));
    icalproperty* triggerProperty = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
    if (!triggerProperty) continue;
    const icaltriggertype trigger = icalproperty_get_trigger(triggerProperty);
    qint64 offset = 0;
    if (!icaltime_is_null_time(trigger.time)) {
      offset = SecondsBetween(times.anchor, trigger.time);
    } else {
      icalparameter* related = icalproperty_get_first_parameter(triggerProperty, ICAL_RELATED_PARAMETER);
      const bool fromEnd = related && icalparameter_get_related(related) == ICAL_RELATED_END;
      const icaltimetype& base = fromEnd && !icaltime_is_null_time(times.end) ? times.end : times.start;
      offset = icaldurationtype_as_int(trigger.duration) +
               (icaltime_is_null_time(base) ? 0 : SecondsBetween(times.anchor, base));
    }
    if (offset < 0) reminders.before.push_back(-offset);
    if (offset > 0) reminders.after.push_back(offset);
  }
  reminders.notAMessage = kalarm && !displayed;
  return reminders;
}

// Whole minutes of the reminder furthest away, within what the editor allows. Reminders at the
// same minute (Google gives an event an e-mail and a pop-up at the same time) are one: only a
// reminder at another minute is lost.
void SetReminder(const std::vector<qint64>& seconds, bool& tick, int& minutes, std::set<Simplified>& why) {
  if (seconds.empty()) return;
  std::set<qint64> wholeMinutes;
  for (qint64 s : seconds) wholeMinutes.insert((s + 59) / 60);
  if (wholeMinutes.size() > 1) why.insert(Simplified::ExtraReminders);
  const qint64 furthest = *wholeMinutes.rbegin();
  if (furthest > kMostMinutes) why.insert(Simplified::ReminderCut);
  tick = true;
  minutes = int(std::min<qint64>(furthest, kMostMinutes));
}

// Summary, with the description where it adds and fits; else the description; else the text of
// a displayed alarm (KAlarm keeps its messages there).
QString AlarmText(icalcomponent* c, const Reminders& reminders) {
  const QString summary = TextOf(icalcomponent_get_first_property(c, ICAL_SUMMARY_PROPERTY));
  QString description = TextOf(icalcomponent_get_first_property(c, ICAL_DESCRIPTION_PROPERTY));
  if (IsHtmlDescription(description, HasHtmlCopy(c))) description = PlainTextOfHtml(description);
  if (summary.isEmpty()) return description.isEmpty() ? reminders.alarmText : description;
  if (description.isEmpty() || description == summary) return summary;
  // Our own export: the summary is the description on one line.
  if (ContentToSingleLine(description, true).trimmed() == summary) return description;
  const QString both = summary + u'\n' + description;
  return both.toUtf8().size() <= kMaxContentBytes ? both : summary;
}

bool IsFinished(icalcomponent* c) {
  const icalproperty_status status = icalcomponent_get_status(c);
  if (status == ICAL_STATUS_CANCELLED || status == ICAL_STATUS_COMPLETED) return true;
  if (icalcomponent_get_first_property(c, ICAL_COMPLETED_PROPERTY)) return true;
  // KAlarm's archived alarms and templates, should such a calendar be chosen.
  const QByteArray kalarmType = KAlarmWords(c, "X-KDE-KALARM-TYPE").front();
  return kalarmType == "ARCHIVED" || kalarmType == "TEMPLATE" || kalarmType == "DISPLAYING";
}

// Our own pause, or an alarm KAlarm keeps disabled.
bool IsPaused(icalcomponent* c) {
  if (ExtraValue(c, "X-CHIMERON-PAUSED").toUpper() == "TRUE") return true;
  icalproperty* status = icalcomponent_get_first_property(c, ICAL_STATUS_PROPERTY);
  const char* value = status ? icalproperty_get_value_as_string(status) : nullptr;
  return value && qstricmp(value, "DISABLED") == 0;
}

// libical drops a property whose value it cannot read and says so in an X-LIC-ERROR. Unknown
// properties and parameters are ignored, as RFC 5545 asks; a lost time, rule or trigger is not.
bool LostWhatIsNeeded(icalcomponent* c) {
  static const char* const kNeeded[] = {"DTSTART", "DUE", "DTEND", "DURATION", "RRULE", "EXDATE",
                                        "RDATE", "TRIGGER", "RECURRENCE-ID", "STATUS"};
  for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); p;
       p = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY)) {
    const QByteArray error(icalproperty_get_xlicerror(p));
    for (const char* name : kNeeded)
      if (error.contains(" in " + QByteArray(name) + " property")) return true;
  }
  return false;
}

bool HasParseError(icalcomponent* c) {
  if (LostWhatIsNeeded(c)) return true;
  for (icalcomponent* a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
       a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT))
    if (LostWhatIsNeeded(a)) return true;
  return false;
}

bool SameAlarm(const TAlarmRec& a, const TAlarmRec& b) {
  return SameMoment(a.AlarmDate, b.AlarmDate) && a.RepeatKind == b.RepeatKind && a.Content == b.Content;
}

class Reader {
 public:
  Reader(const QDateTime& now, const AlarmList& existing, ICalImport& result)
      : now_(now), nowMinute_(TruncToMinute(FromQDateTime(now))), existing_(existing), result_(result) {}

  void Read(const std::vector<icalcomponent*>& events, const std::set<QByteArray>& changedSeries) {
    for (icalcomponent* c : events) ReadEvent(c, changedSeries);
  }

 private:
  void Skip(Skipped why) { ++result_.skipped[why]; }

  void ReadEvent(icalcomponent* c, const std::set<QByteArray>& changedSeries) {
    if (HasParseError(c)) return Skip(Skipped::Unreadable);
    if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) return Skip(Skipped::ChangedOccurrence);
    if (IsFinished(c)) return Skip(Skipped::CancelledOrDone);
    const EventTimes times = TimesOf(c);
    if (icaltime_is_null_time(times.anchor)) return Skip(Skipped::NoTime);
    if (!IsCalendarTime(times.anchor)) return Skip(Skipped::Unreadable);
    const Reminders reminders = RemindersOf(c, times);
    if (reminders.notAMessage) return Skip(Skipped::NotAMessage);
    const QString text = AlarmText(c, reminders);
    if (text.isEmpty()) return Skip(Skipped::NoText);

    std::set<Simplified> why;
    icalproperty* rrule = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY);
    ReadRepeat repeat;
    if (rrule) {
      repeat = ReadRepeatRule(icalproperty_get_rrule(rrule), times.anchor.month, times.anchor.day);
      const bool exceptions = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY) ||
                              icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY) ||
                              icalcomponent_get_next_property(c, ICAL_RRULE_PROPERTY) ||
                              changedSeries.count(QByteArray(icalcomponent_get_uid(c)));
      if (exceptions) repeat.kind = kRepeatNone;
      std::array<bool, 7> ours{};
      if (repeat.kind != kRepeatNone && ReadWeekdayList(ExtraValue(c, "X-CHIMERON-ONLY-ON"), ours)) repeat.onlyOn = ours;
    }
    const icaltimetype first = FirstOccurrence(times);
    Occurrences occurrences(c, first, rrule, !repeat.moreThanDaily, now_);
    const std::optional<Occurrence> next = occurrences.FirstAfter(nowMinute_);
    if (!next) return Skip(repeat.moreThanDaily ? Skipped::MoreThanDaily : Skipped::Past);
    // Late on the calendar's last day in a zone behind ours: past its end here.
    if (!IsUsableDate(next->local)) return Skip(Skipped::Unreadable);
    MoveRepeatDays(repeat, times.anchor.month, times.anchor.day, next->DaysAhead());
    if ((rrule && repeat.kind == kRepeatNone) || icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY))
      why.insert(Simplified::RepeatRule);
    if (repeat.kind != kRepeatNone && repeat.monthEnd) why.insert(Simplified::MonthEnd);
    if (repeat.kind != kRepeatNone && first.zone && !first.is_date &&
        !KeepsLocalDistance(const_cast<icaltimezone*>(first.zone), ToQDateTime(next->local).toSecsSinceEpoch()))
      why.insert(Simplified::ZoneShift);
    if (times.unknownZone) why.insert(Simplified::UnknownZone);
    if (first.is_date) why.insert(Simplified::AllDay);

    EditorFields fields;
    const DateTimeParts p = DecodeDateTime(next->local);
    fields.date = QDate(p.year, p.month, p.day);
    fields.time = QTime(p.hour, p.minute);
    fields.content = text;
    if (text.toUtf8().size() > kMaxContentBytes) why.insert(Simplified::TextCut);
    fields.repeatKind = repeat.kind;
    fields.onlyOn = repeat.onlyOn;
    SetReminder(reminders.before, fields.remindBefore, fields.beforeMinutes, why);
    SetReminder(reminders.after, fields.remindAfter, fields.afterMinutes, why);
    const TAlarmRec rec = RecordFromFields(fields, IsPaused(c) ? kFlagOff : kFlagOn);
    const auto same = [&rec](const TAlarmRec& other) { return SameAlarm(rec, other); };
    if (std::any_of(existing_.begin(), existing_.end(), same) ||
        std::any_of(result_.alarms.begin(), result_.alarms.end(), same))
      return Skip(Skipped::Duplicate);
    result_.alarms.push_back(rec);
    for (Simplified reason : why) ++result_.simplified[reason];
    if (!why.empty()) ++result_.simplifiedAlarms;
  }

  QDateTime now_;
  TDateTime nowMinute_;
  const AlarmList& existing_;
  ICalImport& result_;
};

bool IsEvent(icalcomponent* c) {
  const icalcomponent_kind kind = icalcomponent_isa(c);
  return kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT;
}

void AddEvents(icalcomponent* calendar, std::vector<icalcomponent*>& events) {
  for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT))
    if (IsEvent(c)) events.push_back(c);
}

// The events and tasks of every calendar object of the file, in its order: those inside each
// VCALENDAR, and those standing on their own after one. libical puts several objects under a
// root of its own.
std::vector<icalcomponent*> EventsOf(icalcomponent* root) {
  std::vector<icalcomponent*> events;
  if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) {
    AddEvents(root, events);
    return events;
  }
  for (icalcomponent* object = icalcomponent_get_first_component(root, ICAL_ANY_COMPONENT); object;
       object = icalcomponent_get_next_component(root, ICAL_ANY_COMPONENT)) {
    if (icalcomponent_isa(object) == ICAL_VCALENDAR_COMPONENT)
      AddEvents(object, events);
    else if (IsEvent(object))
      events.push_back(object);
  }
  return events;
}

std::set<QByteArray> ChangedSeries(const std::vector<icalcomponent*>& events) {
  std::set<QByteArray> uids;
  for (icalcomponent* c : events)
    if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) uids.insert(QByteArray(icalcomponent_get_uid(c)));
  return uids;
}

}  // namespace

ICalImport ReadICalendar(const QByteArray& bytes, const QDateTime& now, const AlarmList& existing) {
  ICalImport result;
  const PreparedCalendar prepared = PrepareCalendarText(bytes);
  if (!prepared.error.isEmpty()) {
    result.error = prepared.error;
    return result;
  }
  icalerror_set_errors_are_fatal(0);
  const Component root(icalparser_parse_string(prepared.text.constData()));
  if (!root) {
    result.error = QStringLiteral("no calendar could be read from it");
    return result;
  }
  const std::vector<icalcomponent*> events = EventsOf(root.get());
  Reader(now, existing, result).Read(events, ChangedSeries(events));
  return result;
}

}  // namespace chimeron
