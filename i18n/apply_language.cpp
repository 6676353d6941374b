#include "i18n/apply_language.h"

#include "app/core.h"
#include "app/main_view.h"

namespace chimeron {

void ApplyLanguage(Core& core, int index) {
  core.Settings.Language = index;
  // Language files are not read yet: the built-in English texts stand.
  core.SaveSettings();
  core.view.RefreshStatusBar();
}

}  // namespace chimeron
