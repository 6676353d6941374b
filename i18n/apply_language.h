#pragma once

namespace chimeron {

class Core;

// Makes the language at index the current one and stores the choice with all settings at once.
void ApplyLanguage(Core& core, int index);

}  // namespace chimeron
