#pragma once

#include <QByteArray>

namespace chimeron {

// What the desktop session tells its programs about itself through the environment.
struct SessionEnvironment {
  QByteArray sessionType;     // XDG_SESSION_TYPE
  QByteArray waylandDisplay;  // WAYLAND_DISPLAY
  QByteArray display;         // DISPLAY
  QByteArray qtPlatform;      // QT_QPA_PLATFORM

  static SessionEnvironment Current();
};

// A Wayland session: said so by the session, or, where it says nothing, a Wayland display given.
bool IsWaylandSession(const SessionEnvironment& session);

// The Qt platform the windows should use, empty for Qt's own choice. In a Wayland session with
// XWayland the windows go through X11: only there can a window place itself (the compact alarm
// window's corner, the centred standard one) and stay above the others. A platform the user set
// is kept.
QByteArray QtPlatformFor(const SessionEnvironment& session);

// Sets QT_QPA_PLATFORM from QtPlatformFor; must run before the application object is built.
void ChooseQtPlatform();

}  // namespace chimeron
