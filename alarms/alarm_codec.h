#pragma once

#include "alarms/alarm_rec.h"

namespace chimeron {

// The 303 bytes of one record in the alarms file, field by field at fixed offsets,
// little-endian. Bytes of the text area after the text are zero.
void EncodeAlarmRec(const TAlarmRec& rec, char* out);
TAlarmRec DecodeAlarmRec(const char* in);

}  // namespace chimeron
