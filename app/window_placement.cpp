#include "app/window_placement.h"

#include "app/settings.h"
#include "platform/registry.h"

namespace chimeron {
namespace {

std::int32_t Number(const std::vector<RegValue>& values, const char* name) {
  const RegValue* value = FindValue(values, QLatin1String(name));
  const auto* number = value ? std::get_if<std::int32_t>(&value->data) : nullptr;
  return number ? *number : 0;
}

}  // namespace

bool SaveWindowPlacement(Registry& registry, const QString& appVersion, const WindowPlacement& p) {
  std::vector<RegValue> values = {{QStringLiteral("WindowState"), p.windowState}};
  if (p.boundsKnown) {
    values.push_back({QStringLiteral("Top"), p.bounds.top()});
    values.push_back({QStringLiteral("Left"), p.bounds.left()});
    values.push_back({QStringLiteral("Width"), p.bounds.width()});
    values.push_back({QStringLiteral("Height"), p.bounds.height()});
  }
  return registry.WriteValues(WindowKey(appVersion), values);
}

std::optional<WindowPlacement> ReadWindowPlacement(const Registry& registry, const QString& appVersion) {
  const QString key = WindowKey(appVersion);
  if (!registry.KeyExists(key)) return std::nullopt;
  const std::vector<RegValue> values = registry.ReadValues(key);
  WindowPlacement p;
  p.windowState = Number(values, "WindowState");
  p.bounds = QRect(Number(values, "Left"), Number(values, "Top"), Number(values, "Width"),
                   Number(values, "Height"));
  return p;
}

}  // namespace chimeron
