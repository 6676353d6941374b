/*
 * Compares alarms by their stored fields and converts an alarm's text between stored bytes and
 * QString.
 */
#include "alarms/alarm_rec.h"

#include <bit>
#include <cstdint>

#include "alarms/stored_text.h"

namespace chimeron {
namespace {

// Plain == would call 0.0 and -0.0 equal although their stored bytes differ.
bool SameBits(TDateTime a, TDateTime b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

}  // namespace

bool TAlarmRec::operator==(const TAlarmRec& o) const {
  return RemindBefore == o.RemindBefore && Active == o.Active && RemindAfter == o.RemindAfter &&
         BeforeDone == o.BeforeDone && AlarmDone == o.AlarmDone && AfterDone == o.AfterDone &&
         SyncShownDate == o.SyncShownDate && OnlyOn == o.OnlyOn && BeforeMinutes == o.BeforeMinutes &&
         AfterMinutes == o.AfterMinutes && SameBits(AlarmDate, o.AlarmDate) &&
         SameBits(AfterDate, o.AfterDate) && SameBits(ShownDate, o.ShownDate) &&
         RepeatKind == o.RepeatKind && Content == o.Content;
}

QString ContentText(const TAlarmRec& rec) { return DecodeStoredText(rec.Content); }

void SetContentText(TAlarmRec& rec, const QString& text) {
  // Limiting the text here cuts it between characters; EncodeAlarmRec would cut at a bare byte
  // count.
  rec.Content = EncodeLimited(text, kMaxContentBytes);
}

}  // namespace chimeron
