#include "app/apply_language.h"

#include "i18n/language_files.h"
#include "i18n/profile_file.h"
#include "i18n/text_keys.h"
#include "state/core.h"
#include "state/main_view.h"

namespace chimeron {
namespace {

// The current language file; with no usable file at all an empty profile, so that every text
// takes its English default.
ProfileFile CurrentLanguageFile(const Core& core) {
  const QStringList& files = core.Values.LanguageFiles;
  if (files.isEmpty()) return {};
  return ProfileFile::Load(LanguagesFolder(core.Values.ProgramDir) + u'/' + files.at(core.Settings.Language));
}

}  // namespace

void ApplyLanguage(Core& core, int index) {
  // The list and the status bar are shown again once, in the new language.
  const CoreBatch batch(core);
  const QStringList& files = core.Values.LanguageFiles;
  core.UpdateSettings([&](TSettings& s) { s.Language = index >= 0 && index < files.size() ? index : 0; });
  const ProfileFile file = CurrentLanguageFile(core);
  core.SaveSettings();
  core.Values.HelpFilePath = HelpFilePathFor(core.Values.ProgramDir, files.value(core.Settings.Language));
  const bool readable = files.isEmpty() || HasVersion(file, core.Values.AppVersion);
  if (readable) {
    ReadTexts(file, LanguageKeys(), core.texts);
    // The options dialog reads its own texts again each time it opens; reading them here too
    // keeps them in the chosen language whatever opens the dialog.
    ReadTexts(file, OptionsDialogKeys(), core.texts);
    core.view.ApplyTexts();
  }
}

void ReadOptionsTexts(Core& core) {
  ReadTexts(CurrentLanguageFile(core), OptionsDialogKeys(), core.texts);
}

}  // namespace chimeron
