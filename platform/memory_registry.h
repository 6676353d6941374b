#pragma once

#include <QMap>
#include <QString>

#include "platform/registry.h"

namespace chimeron {

// A settings store that lives only as long as the program: for when the real one cannot be had
// at all, so that the settings still act for this session, and as the program's own copy of the
// store.
class MemoryRegistry final : public Registry {
 public:
  bool KeyExists(const QString& key) const override;
  QStringList Keys() const override;
  std::vector<RegValue> ReadValues(const QString& key) const override;
  bool WriteValues(const QString& key, const std::vector<RegValue>& values) override;
  bool DeleteValue(const QString& key, const QString& name) override;
  bool DeleteKey(const QString& key) override;

 private:
  struct Key {
    QString path;  // as first written
    std::vector<RegValue> values;
  };
  // By key path in lower case; a key without values is there with none.
  QMap<QString, Key> keys_;
};

}  // namespace chimeron
