#pragma once

#include "app/calendar_format.h"

// What the calendar module, which carries libical, offers the program by this C name: the
// calendar format itself.
namespace chimeron::calendar_module {

inline constexpr char kFileName[] = "chimeron-calendar.so";
inline constexpr char kCreate[] = "chimeron_calendar_create";

using CreateFunction = CalendarFormat* (*)();

}  // namespace chimeron::calendar_module
