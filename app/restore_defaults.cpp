#include "app/restore_defaults.h"

#include "app/core.h"
#include "app/main_view.h"
#include "platform/registry.h"
#include "platform/user_messages.h"

namespace chimeron {

void RestoreDefaults(Core& core, const TSettings& defaults) {
  core.registry.DeleteKey(BaseKey(core.Values.AppVersion));
  core.Settings = RestoredSettings(core.Settings, defaults);
  core.view.RefillAlarmList();
  core.view.RefreshStatusBar();
  core.messages.Notice(core.texts.Messages.TitleInformation, core.texts.Messages.TextSettingsRestore);
}

}  // namespace chimeron
