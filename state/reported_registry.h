#pragma once

#include <functional>

#include "platform/registry.h"

namespace chimeron {

// The settings store as the program writes it. A failed write (a full disk, a store gone
// read-only) is told once through report, and again only after some write has succeeded, so
// that the user hears of the problem without a box for every value. Reads pass through.
class ReportedRegistry final : public Registry {
 public:
  ReportedRegistry(Registry& store, std::function<void()> report);

  bool KeyExists(const QString& key) const override;
  QStringList Keys() const override;
  std::vector<RegValue> ReadValues(const QString& key) const override;
  bool WriteValues(const QString& key, const std::vector<RegValue>& values) override;
  bool DeleteValue(const QString& key, const QString& name) override;
  bool DeleteKey(const QString& key) override;

 private:
  bool Written(bool written);

  Registry& store_;
  std::function<void()> report_;
  bool told_ = false;
};

}  // namespace chimeron
