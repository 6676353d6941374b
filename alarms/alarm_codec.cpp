/*
 * Turns one alarm into its fixed-size byte record and back. Both directions take a field's place
 * from one offset table, so a layout change must reach the table, the encoder and the decoder
 * together. Neither function checks the buffer: the caller supplies kAlarmRecSize bytes.
 */
#include "alarms/alarm_codec.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>

namespace chimeron {
namespace {

// Each offset is the previous one plus that field's size: OnlyOn takes 7 bytes from 7, so
// BeforeMinutes starts at 14.
enum Offset {
  kRemindBefore = 0,
  kActive = 1,
  kRemindAfter = 2,
  kBeforeDone = 3,
  kAlarmDone = 4,
  kAfterDone = 5,
  kSyncShownDate = 6,
  kOnlyOn = 7,
  kBeforeMinutes = 14,
  kAfterMinutes = 18,
  kAlarmDate = 22,
  kAfterDate = 30,
  kShownDate = 38,
  kRepeatKind = 46,
  kContentLength = 47,
  kContentText = 48,
};
static_assert(kContentText + kMaxContentBytes == kAlarmRecSize);

void PutInt32(char* out, std::int32_t v) { qToLittleEndian<qint32>(v, out); }
std::int32_t GetInt32(const char* in) { return qFromLittleEndian<qint32>(in); }
// A date travels as its bit pattern, so even a value that is not a number keeps its bytes.
void PutDate(char* out, TDateTime v) { qToLittleEndian<quint64>(std::bit_cast<quint64>(v), out); }
TDateTime GetDate(const char* in) { return std::bit_cast<double>(qFromLittleEndian<quint64>(in)); }

}  // namespace

void EncodeAlarmRec(const TAlarmRec& rec, char* out) {
  std::memset(out, 0, kAlarmRecSize);
  out[kRemindBefore] = rec.RemindBefore;
  out[kActive] = rec.Active;
  out[kRemindAfter] = rec.RemindAfter;
  out[kBeforeDone] = rec.BeforeDone;
  out[kAlarmDone] = rec.AlarmDone;
  out[kAfterDone] = rec.AfterDone;
  out[kSyncShownDate] = rec.SyncShownDate;
  std::memcpy(out + kOnlyOn, rec.OnlyOn.data(), rec.OnlyOn.size());
  PutInt32(out + kBeforeMinutes, rec.BeforeMinutes);
  PutInt32(out + kAfterMinutes, rec.AfterMinutes);
  PutDate(out + kAlarmDate, rec.AlarmDate);
  PutDate(out + kAfterDate, rec.AfterDate);
  PutDate(out + kShownDate, rec.ShownDate);
  out[kRepeatKind] = rec.RepeatKind;
  // The cap of 255 is also the largest value the single length byte can hold.
  const int length = std::min<int>(rec.Content.size(), kMaxContentBytes);
  out[kContentLength] = static_cast<char>(length);
  std::memcpy(out + kContentText, rec.Content.constData(), length);
}

TAlarmRec DecodeAlarmRec(const char* in) {
  TAlarmRec rec;
  rec.RemindBefore = in[kRemindBefore];
  rec.Active = in[kActive];
  rec.RemindAfter = in[kRemindAfter];
  rec.BeforeDone = in[kBeforeDone];
  rec.AlarmDone = in[kAlarmDone];
  rec.AfterDone = in[kAfterDone];
  rec.SyncShownDate = in[kSyncShownDate];
  std::memcpy(rec.OnlyOn.data(), in + kOnlyOn, rec.OnlyOn.size());
  rec.BeforeMinutes = GetInt32(in + kBeforeMinutes);
  rec.AfterMinutes = GetInt32(in + kAfterMinutes);
  rec.AlarmDate = GetDate(in + kAlarmDate);
  rec.AfterDate = GetDate(in + kAfterDate);
  rec.ShownDate = GetDate(in + kShownDate);
  rec.RepeatKind = in[kRepeatKind];
  // As a signed char, a length of 200 would read as -56. Unsigned, it is at most 255, so the copy
  // ends within the record.
  const int length = static_cast<unsigned char>(in[kContentLength]);
  rec.Content = QByteArray(in + kContentText, length);
  return rec;
}

}  // namespace chimeron
