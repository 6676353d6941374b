#include "alarms/alarm_list.h"

#include <utility>

namespace chimeron {

void SortAlarmList(AlarmList& list) {
  const std::size_t n = list.size();
  if (n < 2) return;
  // The exchange order decides where alarms of the same minute end up; people see that order
  // in the list and in which of two same-minute alarms rings first, so it is kept exactly.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      if (list[i].AlarmDate - list[j].AlarmDate >= kOneMillisecond) std::swap(list[i], list[j]);
    }
  }
}

}  // namespace chimeron
