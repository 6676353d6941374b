#include "platform/hot_key.h"

#include <QGuiApplication>

#include "platform/portal_hot_key.h"
#include "platform/session_kind.h"
#include "platform/xcb_hot_key.h"

namespace chimeron {

std::unique_ptr<GlobalHotKey> RegisterGlobalHotKey() {
  // Under XWayland an X11 grab "succeeds" but sees keys only while an X11 window has focus.
  if (IsWaylandSession(SessionEnvironment::Current())) return PortalHotKey::Bind();
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return nullptr;
  return XcbHotKey::Grab(x11->connection());
}

}  // namespace chimeron
