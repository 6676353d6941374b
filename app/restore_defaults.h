#pragma once

namespace chimeron {

class Core;
struct TSettings;

// Removes everything the program keeps in the settings store (options, window placement, content
// history) and sets the settings back to their defaults, keeping the chosen language and the log
// settings. The store is written again by the next save.
void RestoreDefaults(Core& core, const TSettings& defaults);

}  // namespace chimeron
