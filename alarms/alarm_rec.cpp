#include "alarms/alarm_rec.h"

#include "alarms/stored_text.h"

namespace chimeron {

QString ContentText(const TAlarmRec& rec) { return DecodeStoredText(rec.Content); }

void SetContentText(TAlarmRec& rec, const QString& text) {
  rec.Content = EncodeLimited(text, kMaxContentBytes);
}

}  // namespace chimeron
