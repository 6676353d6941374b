#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <array>
#include <cstdint>

#include "alarms/day_count.h"

namespace chimeron {

inline constexpr int kAlarmRecSize = 303;
inline constexpr int kMaxContentBytes = 255;

inline constexpr char kFlagOn = '1';
inline constexpr char kFlagOff = '0';

// Repeat kinds as stored in RepeatKind.
inline constexpr char kRepeatNone = '0';
inline constexpr char kRepeatDaily = 'D';
inline constexpr char kRepeatWeekly = 'W';
inline constexpr char kRepeatMonthly = 'M';
inline constexpr char kRepeatYearly = 'Y';

// One alarm. Flags keep the stored characters, so that any byte read from a file is written
// back unchanged; only '1' counts as set.
struct TAlarmRec {
  char RemindBefore = kFlagOff;
  char Active = kFlagOn;
  char RemindAfter = kFlagOff;
  char BeforeDone = kFlagOff;
  char AlarmDone = kFlagOff;
  char AfterDone = kFlagOff;
  char SyncShownDate = kFlagOff;
  std::array<char, 7> OnlyOn = {'0', '0', '0', '0', '0', '0', '0'};  // Monday first
  std::int32_t BeforeMinutes = 15;
  std::int32_t AfterMinutes = 15;
  TDateTime AlarmDate = 0;
  TDateTime AfterDate = 0;
  TDateTime ShownDate = 0;
  char RepeatKind = kRepeatNone;
  QByteArray Content;  // the stored bytes, at most kMaxContentBytes
  // Who the alarm is, whatever happens to its fields and its place in the list: kept beside the
  // alarms file, not in its record (see alarm_ids.h). Null until the list gives it one.
  QUuid Id;

  // The stored fields, field by field, dates by their stored bits: a record whose date is not a
  // number equals itself, so an unchanged record is never taken for a changed one. The id is not
  // a stored field: two alarms may be equal.
  bool operator==(const TAlarmRec& other) const;
};

inline bool IsSet(char flag) { return flag == kFlagOn; }
inline char Flag(bool on) { return on ? kFlagOn : kFlagOff; }

inline bool IsRepeating(char repeatKind) {
  return repeatKind == kRepeatDaily || repeatKind == kRepeatWeekly ||
         repeatKind == kRepeatMonthly || repeatKind == kRepeatYearly;
}

QString ContentText(const TAlarmRec& rec);
void SetContentText(TAlarmRec& rec, const QString& text);

}  // namespace chimeron
