#include "app/content_history.h"

#include <QSet>

#include "platform/registry.h"
#include "state/core.h"
#include "state/main_view.h"

namespace chimeron {
namespace {

// The stored texts in order of first storing, each once regardless of letter case in any script
// (the store's own comparison folds only ASCII letters).
QStringList StoredTexts(const Core& core) {
  const QString key = HistoryKey(core.Values.AppVersion);
  if (!core.registry.KeyExists(key)) return {};
  QStringList texts;
  QSet<QString> folded;
  for (const RegValue& v : core.registry.ReadValues(key)) {
    const QString f = v.name.toCaseFolded();
    if (folded.contains(f)) continue;
    folded.insert(f);
    texts.append(v.name);
  }
  return texts;
}

}  // namespace

QStringList LoadContentHistory(const Core& core) {
  if (!core.Settings.History) return {};
  QStringList texts = StoredTexts(core);
  const int keep = std::max(0, core.Settings.HistoryValue);
  if (texts.size() > keep) texts.erase(texts.begin(), texts.end() - keep);
  return texts;
}

void StoreContentHistory(Core& core, const QString& text) {
  if (!core.Settings.History) return;
  const QString folded = text.toCaseFolded();
  for (const QString& stored : StoredTexts(core))
    if (stored.toCaseFolded() == folded) return;  // already there; it keeps its place
  core.registry.WriteValues(HistoryKey(core.Values.AppVersion), {{text, 0}});
}

void ClearContentHistory(Core& core) {
  core.registry.DeleteKey(HistoryKey(core.Values.AppVersion));
  core.view.LoadContentHistory();
}

}  // namespace chimeron
