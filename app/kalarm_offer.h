#pragma once

#include <QStringList>

namespace chimeron {

class Core;

// The first of KAlarm's calendar files that exists, or empty.
QString FoundKAlarmCalendar(const QStringList& candidates);

// At the first start, when KAlarm keeps a calendar here: asks whether its alarms are to be
// added, and adds them on Yes, telling the user how it went. Nothing is asked without one.
void OfferKAlarmImport(Core& core, const QStringList& candidates);

}  // namespace chimeron
