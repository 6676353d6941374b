#include "app/content_history.h"

#include "app/core.h"
#include "app/main_view.h"
#include "platform/registry.h"

namespace chimeron {

QStringList LoadContentHistory(const Core& core) {
  if (!core.Settings.History) return {};
  const QString key = HistoryKey(core.Values.AppVersion);
  if (!core.registry.KeyExists(key)) return {};
  QStringList texts;
  for (const RegValue& v : core.registry.ReadValues(key)) texts.append(v.name);
  const int keep = std::max(0, core.Settings.HistoryValue);
  if (texts.size() > keep) texts.erase(texts.begin(), texts.end() - keep);
  return texts;
}

void StoreContentHistory(Core& core, const QString& text) {
  if (!core.Settings.History) return;
  core.registry.WriteValues(HistoryKey(core.Values.AppVersion), {{text, 0}});
}

void ClearContentHistory(Core& core) {
  core.registry.DeleteKey(HistoryKey(core.Values.AppVersion));
  core.view.LoadContentHistory();
}

}  // namespace chimeron
