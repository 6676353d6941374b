#pragma once

#include <span>

#include "i18n/texts.h"

namespace chimeron {

class ProfileFile;

// One key of a language file and the entry of Texts it fills.
struct TextKey {
  const char* section;
  const char* key;
  QString& (*entry)(Texts& texts);
};

// The keys read when a language is applied, in the order of the file's sections.
std::span<const TextKey> LanguageKeys();
// The keys of the options dialog, read each time it opens.
std::span<const TextKey> OptionsDialogKeys();

// Fills the entries of keys from file; a key the file lacks takes its English default.
void ReadTexts(const ProfileFile& file, std::span<const TextKey> keys, Texts& texts);

}  // namespace chimeron
