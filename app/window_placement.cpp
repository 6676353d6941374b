/*
 * Keeps the window's state and bounds as separate numbers under one key, reads them back within a
 * bounded range, and fits a rectangle into a screen area.
 */
#include "app/window_placement.h"

#include <algorithm>

#include "platform/registry.h"
#include "state/settings.h"

namespace chimeron {
namespace {

// Far beyond any screen, and small enough that no rectangle arithmetic on it overflows.
constexpr std::int32_t kFarthest = 1 << 24;

std::int32_t Number(const std::vector<RegValue>& values, const char* name) {
  const RegValue* value = FindValue(values, QLatin1String(name));
  const auto* number = value ? std::get_if<std::int32_t>(&value->data) : nullptr;
  // A missing value and one of another type both read as 0.
  return number ? std::clamp(*number, -kFarthest, kFarthest) : 0;
}

}  // namespace

bool WriteWindowPlacement(Registry& registry, const QString& appVersion, const WindowPlacement& p) {
  std::vector<RegValue> values = {{QStringLiteral("WindowState"), p.windowState}};
  // With unknown bounds only the state is written, so no made-up rectangle gets into the store.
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

QRect FitToArea(const QRect& bounds, const QRect& area) {
  // An empty area would give clamp an upper limit below its lower one, which is undefined.
  if (area.isEmpty()) return bounds;
  const int width = std::min(bounds.width(), area.width());
  const int height = std::min(bounds.height(), area.height());
  // QRect's right() is left + width - 1, hence the + 1: in an area from 0 to 1919 a window 800
  // wide starts at 1120 at most. The width is cut first, so this limit never falls below the
  // area's left edge.
  const int left = std::clamp(bounds.left(), area.left(), area.right() - width + 1);
  const int top = std::clamp(bounds.top(), area.top(), area.bottom() - height + 1);
  return QRect(left, top, width, height);
}

}  // namespace chimeron
