#pragma once

#include <QRect>
#include <optional>

namespace chimeron {

class Registry;

// The main window's placement in "\Window". WindowState: 0 normal, 1 minimised, 2 maximised.
struct WindowPlacement {
  int windowState = 0;
  QRect bounds;  // the current bounds, or the restored (normal) rectangle of a maximised window
  bool boundsKnown = true;  // false when a maximised window's normal rectangle is unknown
};

bool WriteWindowPlacement(Registry& registry, const QString& appVersion, const WindowPlacement& placement);

// Empty when the "\Window" key does not exist.
std::optional<WindowPlacement> ReadWindowPlacement(const Registry& registry, const QString& appVersion);

// The bounds shrunk to fit the area (a screen's available geometry) and moved into it, each
// as little as needed.
QRect FitToArea(const QRect& bounds, const QRect& area);

}  // namespace chimeron
