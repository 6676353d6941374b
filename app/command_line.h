#pragma once

#include <QString>

namespace chimeron {

// "QUIT", "/QUIT" or "-QUIT" in any letter case: end the running copy.
bool IsQuitArgument(const QString& argument);

}  // namespace chimeron
