/*
 * Decides from a snapshot of the environment whether Qt should go through X11, and writes that
 * choice back.
 */
#include "platform/session_kind.h"

namespace chimeron {

SessionEnvironment SessionEnvironment::Current() {
  return {qgetenv("XDG_SESSION_TYPE"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"), qgetenv("QT_QPA_PLATFORM")};
}

bool IsWaylandSession(const SessionEnvironment& session) {
  // A stated type such as "x11" wins even when WAYLAND_DISPLAY is set.
  if (!session.sessionType.isEmpty()) return session.sessionType == "wayland";
  return !session.waylandDisplay.isEmpty();
}

QByteArray QtPlatformFor(const SessionEnvironment& session) {
  // With DISPLAY empty, xcb would have no X server to connect to.
  if (!session.qtPlatform.isEmpty() || !IsWaylandSession(session) || session.display.isEmpty()) return {};
  return QByteArrayLiteral("xcb");
}

void ChooseQtPlatform() {
  const QByteArray platform = QtPlatformFor(SessionEnvironment::Current());
  if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform);
}

}  // namespace chimeron
