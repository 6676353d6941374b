/*
 * Offers to import the first listed path that is an existing file, and starts the import only
 * after the user agrees.
 */
#include "app/kalarm_offer.h"

#include <QFileInfo>

#include "app/calendar_imports.h"
#include "platform/user_messages.h"
#include "state/core.h"

namespace chimeron {

QString FoundKAlarmCalendar(const QStringList& candidates) {
  // The order of the candidates is their priority; a directory of that name is passed over.
  for (const QString& path : candidates)
    if (QFileInfo(path).isFile()) return path;
  return {};
}

void OfferKAlarmImport(Core& core, CalendarImports& imports, const QStringList& candidates) {
  const QString calendar = FoundKAlarmCalendar(candidates);
  if (calendar.isEmpty()) return;
  const MessagesTexts& t = core.texts.Messages;
  if (core.messages.Question(t.TitleConfirmation, t.TextKAlarmOffer.arg(calendar))) imports.ImportAndTell(calendar);
}

}  // namespace chimeron
