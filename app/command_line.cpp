#include "app/command_line.h"

namespace chimeron {

bool IsQuitArgument(const QString& argument) {
  const QString word = argument.toUpper();
  return word == QLatin1String("QUIT") || word == QLatin1String("/QUIT") || word == QLatin1String("-QUIT");
}

bool IsShowArgument(const QString& argument) { return argument == QLatin1String("--show"); }

}  // namespace chimeron
