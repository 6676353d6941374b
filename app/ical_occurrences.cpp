/*
 * Turns the times of a calendar event into local minutes and finds the event's first occurrence
 * after a given moment. The constructor gathers excluded and extra dates and, for a rule it may
 * walk, sets up a libical iterator close to now. FirstAfter then steps that iterator, weighs the
 * result against the extra dates and returns the earliest. The walk uses up the iterator and its
 * step budget, so a second call goes on from where the first stopped.
 */
#include "app/ical_occurrences.h"

#include <QTimeZone>
#include <algorithm>

#include "schedule/calendar.h"

namespace chimeron {
namespace {

// A rule whose next occurrence takes longer than this to reach is given up as having none:
// fifty thousand steps of a daily rule are over a hundred years.
constexpr int kMostSteps = 50000;

// The moment a time stands for: a floating time or a date is local time.
qint64 Moment(const icaltimetype& t) {
  if (t.zone) return qint64(icaltime_as_timet_with_zone(t, t.zone));
  return QDateTime(QDate(t.year, t.month, t.day), t.is_date ? QTime(0, 0) : QTime(t.hour, t.minute, t.second))
      .toSecsSinceEpoch();
}

// The day is kept as the event's own zone writes it, because the local day may be another one.
Occurrence At(const icaltimetype& t) { return {LocalMinute(t), QDate(t.year, t.month, t.day)}; }

}  // namespace

// An event at 23:00 in New York is at 05:00 the next day in Berlin, which gives 1; the result is
// negative where the local day is the earlier one.
int Occurrence::DaysAhead() const {
  const DateTimeParts p = DecodeDateTime(local);
  return int(QDate(p.year, p.month, p.day).toJulianDay() - ownDay.toJulianDay());
}

// Setting the zone keeps the clock reading and converts nothing. unknownZone is only ever raised,
// so one flag can serve several calls.
icaltimetype WithZone(icaltimetype time, icalproperty* property, bool& unknownZone) {
  icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
  if (!tzid || time.zone || time.is_date) return time;
  const QByteArray windowsName = icalparameter_get_tzid(tzid);
  const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(windowsName);
  icaltimezone* zone = iana.isEmpty() ? nullptr : icaltimezone_get_builtin_timezone(iana.constData());
  if (zone) return icaltime_set_timezone(&time, zone);
  unknownZone = true;
  return time;
}

// Second 60 is let through for leap seconds.
bool IsCalendarTime(const icaltimetype& t) {
  const bool timeOfDay = t.is_date || (t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second <= 60);
  return t.year >= 1 && t.year <= 9999 && QDate::isValid(t.year, t.month, t.day) && timeOfDay;
}

TDateTime LocalMinute(const icaltimetype& t) {
  if (t.is_date) return EncodeDateTime({t.year, t.month, t.day, kAllDayHour, 0, 0, 0});
  if (!t.zone) return EncodeDateTime({t.year, t.month, t.day, t.hour, t.minute, 0, 0});
  const time_t seconds = icaltime_as_timet_with_zone(t, t.zone);
  const TDateTime local = FromQDateTime(QDateTime::fromSecsSinceEpoch(qint64(seconds)));
  // Past either end of the calendar here: left there, not clamped onto its first or last minute.
  return IsUsableDate(local) ? TruncToMinute(local) : local;
}

// Compares the two UTC offsets once a day for 366 days. New York is six hours behind Berlin in
// winter but five for some weeks in March, so that pair fails.
bool KeepsLocalDistance(icaltimezone* zone, qint64 from) {
  int distance = 0;
  for (int day = 0; day < 366; ++day) {
    const qint64 seconds = from + day * 86400LL;
    icaltimetype utc = icaltime_from_timet_with_zone(time_t(seconds), 0, icaltimezone_get_utc_timezone());
    int daylight = 0;
    const int d = icaltimezone_get_utc_offset_of_utc_time(zone, &utc, &daylight) -
                  QDateTime::fromSecsSinceEpoch(seconds).offsetFromUtc();
    if (day == 0) distance = d;
    if (d != distance) return false;
  }
  return true;
}

qint64 SecondsBetween(const icaltimetype& from, const icaltimetype& to) { return Moment(to) - Moment(from); }

Occurrences::Occurrences(icalcomponent* c, const icaltimetype& anchor, icalproperty* rrule, bool walkRule,
                         const QDateTime& now)
    : anchor_(anchor) {
  // Exclusions are stored as local minutes, the form FirstAfter looks up, so an EXDATE in UTC
  // matches an occurrence written in another zone.
  for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p;
       p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY))
    excluded_.insert(LocalMinute(Zoned(icalproperty_get_exdate(p), p)));
  for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p;
       p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
    const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
    if (!icaltime_is_null_time(rdate.time)) extra_.push_back(At(Zoned(rdate.time, p)));
  }
  if (!rrule || !walkRule) return;
  const icalrecurrencetype rule = icalproperty_get_rrule(rrule);
  iterator_.reset(icalrecur_iterator_new(rule, anchor));
  if (!iterator_) return;
  // A rule with COUNT has to be walked from its start, since skipping ahead would lose count of
  // the occurrences already past.
  stepsLeft_ = rule.count > 0 ? std::min(rule.count, kMostSteps) : kMostSteps;
  // Straight to a little before now, rather than walking from a start years ago.
  if (rule.count == 0) {
    // Two days of margin outweigh any zone offset: for a floating start, this UTC clock reading is
    // afterwards taken as local time.
    icaltimetype from = icaltime_from_timet_with_zone(time_t(now.toSecsSinceEpoch() - 2 * 86400), anchor.is_date,
                                                      anchor.zone ? const_cast<icaltimezone*>(anchor.zone) : icaltimezone_get_utc_timezone());
    if (!anchor.zone) from.zone = nullptr;
    if (icaltime_compare(from, anchor) > 0) icalrecur_iterator_set_start(iterator_.get(), from);
  }
}

std::optional<Occurrence> Occurrences::FirstAfter(TDateTime moment) {
  std::optional<Occurrence> found;
  // Without a walk, the start is the only candidate besides the extra dates.
  if (!iterator_) {
    const Occurrence start = At(anchor_);
    if (IsAfter(start.local, moment) && !excluded_.count(start.local)) found = start;
  }
  // Past and excluded occurrences use up steps too.
  while (iterator_ && stepsLeft_-- > 0) {
    const icaltimetype next = icalrecur_iterator_next(iterator_.get());
    if (icaltime_is_null_time(next)) {
      iterator_.reset();
      break;
    }
    const Occurrence occurrence = At(next);
    if (IsAfter(occurrence.local, moment) && !excluded_.count(occurrence.local)) {
      found = occurrence;
      break;
    }
  }
  // Extra dates stand in file order, so all are looked at.
  for (const Occurrence& extra : extra_)
    if (IsAfter(extra.local, moment) && (!found || IsBefore(extra.local, found->local))) found = extra;
  return found;
}

// An exception or extra date without a zone of its own is in the zone of the start.
icaltimetype Occurrences::Zoned(icaltimetype t, icalproperty* p) {
  // An unknown zone here is not reported to the caller.
  bool unknown = false;
  t = WithZone(t, p, unknown);
  if (!t.zone && anchor_.zone && icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER) == nullptr && !icaltime_is_utc(t))
    t.zone = anchor_.zone;
  return t;
}

}  // namespace chimeron
