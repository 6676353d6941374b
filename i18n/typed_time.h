#pragma once

#include <QStringView>
#include <QTime>
#include <optional>

namespace chimeron {

// The time someone means by the digits typed into a time box so far, read as they type:
// "7" is 07:00, "73" 07:03, "730" and "7:30" 07:30, "0730" 07:30, "19" 19:00; a colon or a
// full stop separates hours and minutes. None for what can be no time of day ("25", "1960").
std::optional<QTime> TypedTime(QStringView typed);

}  // namespace chimeron
