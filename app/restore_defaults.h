#pragma once

#include <functional>

namespace chimeron {

class Core;
struct TSettings;

// Removes everything the program keeps in the settings store (options, window placement, content
// history) and sets the settings back to their defaults, keeping the chosen language and the log
// settings; the pictures chosen in the options dialog are forgotten. showSettings lets an open
// options dialog show the new values before the main window follows them. The store is written
// again by the next save.
void RestoreDefaults(Core& core, const TSettings& defaults, const std::function<void()>& showSettings = {});

}  // namespace chimeron
