#pragma once

#include <QMap>
#include <QString>

#include "platform/registry.h"

namespace chimeron {

// A settings store that lives only as long as the program: for when the real one cannot be had
// at all, so that the settings still act for this session.
class MemoryRegistry final : public Registry {
 public:
  bool KeyExists(const QString& key) const override;
  std::vector<RegValue> ReadValues(const QString& key) const override;
  bool WriteValues(const QString& key, const std::vector<RegValue>& values) override;
  bool DeleteValue(const QString& key, const QString& name) override;
  bool DeleteKey(const QString& key) override;

 private:
  // By key path in lower case; a key without values is there with none.
  QMap<QString, std::vector<RegValue>> keys_;
};

}  // namespace chimeron
