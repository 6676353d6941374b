#pragma once

#include <QString>

namespace chimeron {

// "QUIT", "/QUIT" or "-QUIT" in any letter case: end the running copy.
bool IsQuitArgument(const QString& argument);

// "--show", as the desktop launcher passes it: bring the running copy's main window up.
bool IsShowArgument(const QString& argument);

}  // namespace chimeron
