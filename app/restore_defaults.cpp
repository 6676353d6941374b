/*
 * Stops the sound, deletes the stored key, resets the settings in memory, then lets the dialog and
 * the main window follow, and tells the user last.
 */
#include "app/restore_defaults.h"

#include "platform/registry.h"
#include "platform/user_messages.h"
#include "state/core.h"
#include "state/main_view.h"

namespace chimeron {

void RestoreDefaults(Core& core, const TSettings& defaults, const std::function<void()>& showSettings) {
  MainView& view = core.view;
  const CoreBatch batch(core);
  view.StopSound();
  core.registry.DeleteKey(BaseKey(core.Values.AppVersion));
  core.UpdateSettings([&defaults](TSettings& s) { s = RestoredSettings(s, defaults); });
  view.ColourMinuteBoxes();
  // The default argument is an empty function, and calling an empty std::function throws.
  if (showSettings) showSettings();
  view.UpdateLockCaptions();
  view.UpdateAppIcon();
  view.LoadContentHistory();
  core.messages.Notice(core.texts.Messages.TitleInformation, core.texts.Messages.TextSettingsRestore);
}

}  // namespace chimeron
