#pragma once

namespace chimeron {

class Core;

// Makes the language at index the current one and stores the choice with all settings at once.
// A file that no longer carries this version is not read: every text keeps its value.
void ApplyLanguage(Core& core, int index);

// The options dialog's texts from the current language file, read each time the dialog opens.
void ReadOptionsTexts(Core& core);

}  // namespace chimeron
