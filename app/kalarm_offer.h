#pragma once

#include <QStringList>

namespace chimeron {

class CalendarImports;
class Core;

// The first of KAlarm's calendar files that exists, or empty.
QString FoundKAlarmCalendar(const QStringList& candidates);

// At the first start, when KAlarm keeps a calendar here: asks whether its alarms are to be
// added, and imports them on Yes, telling the user how it went. Nothing is asked without one.
void OfferKAlarmImport(Core& core, CalendarImports& imports, const QStringList& candidates);

}  // namespace chimeron
