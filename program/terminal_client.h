#pragma once

#include "app/command_line.h"

namespace chimeron {

// Runs a command given in a terminal: prints the help or the version, or hands the command to
// the running copy (starting one first when none runs) and prints its answer. Returns the exit
// status.
int RunTerminalCommand(const CommandLine& line);

}  // namespace chimeron
