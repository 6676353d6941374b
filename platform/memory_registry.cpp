/*
 * Keeps a tree of keys as a flat map from the lower-cased full path to the first spelling and the
 * values. The tree exists just in the paths: writing adds missing parents, and deleting a key
 * takes the entries below it along.
 */
#include "platform/memory_registry.h"

#include <QStringList>
#include <algorithm>

namespace chimeron {
namespace {

QString Folded(const QString& key) { return key.toLower(); }

}  // namespace

bool MemoryRegistry::KeyExists(const QString& key) const { return keys_.contains(Folded(key)); }

QStringList MemoryRegistry::Keys() const {
  QStringList paths;
  for (const Key& key : keys_) paths.append(key.path);
  return paths;
}

std::vector<RegValue> MemoryRegistry::ReadValues(const QString& key) const {
  // A missing key reads like one without values: both give an empty list.
  return keys_.value(Folded(key)).values;
}

bool MemoryRegistry::WriteValues(const QString& key, const std::vector<RegValue>& values) {
  QString path;
  // Writing to A\B\C makes A, A\B and A\B\C in turn; those already there keep their spelling and
  // values.
  for (const QString& part : key.split(u'\\', Qt::SkipEmptyParts)) {
    path = path.isEmpty() ? part : path + u'\\' + part;
    if (!keys_.contains(Folded(path))) keys_.insert(Folded(path), {path, {}});
  }
  UpsertValues(keys_[Folded(path)].values, values);
  return true;
}

bool MemoryRegistry::DeleteValue(const QString& key, const QString& name) {
  const auto found = keys_.find(Folded(key));
  if (found == keys_.end()) return true;
  std::erase_if(found->values, [&](const RegValue& v) { return v.name.compare(name, Qt::CaseInsensitive) == 0; });
  return true;
}

bool MemoryRegistry::DeleteKey(const QString& key) {
  const QString folded = Folded(key);
  // The separator protects siblings: deleting a\b removes a\b\c but leaves a\bc.
  const QString subkeys = folded + u'\\';
  keys_.removeIf([&](const auto& entry) { return entry.key() == folded || entry.key().startsWith(subkeys); });
  return true;
}

}  // namespace chimeron
