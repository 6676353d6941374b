/*
 * Writes and deletions go to the wrapped store and their outcome passes through Written, which
 * decides whether report_ is called; the three reads skip that step and leave its state alone.
 */
#include "state/reported_registry.h"

#include <utility>

namespace chimeron {

ReportedRegistry::ReportedRegistry(Registry& store, std::function<void()> report)
    : store_(store), report_(std::move(report)) {}

bool ReportedRegistry::KeyExists(const QString& key) const { return store_.KeyExists(key); }

QStringList ReportedRegistry::Keys() const { return store_.Keys(); }

std::vector<RegValue> ReportedRegistry::ReadValues(const QString& key) const { return store_.ReadValues(key); }

bool ReportedRegistry::WriteValues(const QString& key, const std::vector<RegValue>& values) {
  return Written(store_.WriteValues(key, values));
}

bool ReportedRegistry::DeleteValue(const QString& key, const QString& name) {
  return Written(store_.DeleteValue(key, name));
}

bool ReportedRegistry::DeleteKey(const QString& key) { return Written(store_.DeleteKey(key)); }

// Write and both deletions share told_, so ok, fail, fail, ok, fail reports at the second and
// fifth call. The flag is set before report_ runs, so a write that fails inside report_ is not
// reported again.
bool ReportedRegistry::Written(bool written) {
  if (written)
    told_ = false;
  else if (!std::exchange(told_, true))
    report_();
  return written;
}

}  // namespace chimeron
