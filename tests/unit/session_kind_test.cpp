// Which Qt platform the windows use and which hot key is asked for, from the session's environment.
#include <gtest/gtest.h>

#include "platform/session_kind.h"

namespace chimeron {
namespace {

// One row is one session environment with the two answers expected for it; the name ends up in the
// failure message, since all rows run in one loop.
struct Case {
  const char* name;
  SessionEnvironment session;
  bool wayland;
  // Empty where QtPlatformFor must name no platform: outside Wayland, without an X display, or
  // when the session already carries a choice.
  QByteArray platform;
};

// The session type outranks the displays: "x11" with wayland-9 present is still no Wayland
// session, while an empty type lets wayland-1 decide.
TEST(SessionKind, WaylandSessionsUseXWaylandUnlessTheUserChose) {
  const Case cases[] = {
      {"X11 session", {"x11", "", ":0", ""}, false, ""},
      {"Wayland session with XWayland", {"wayland", "wayland-0", ":1", ""}, true, "xcb"},
      {"Wayland session without XWayland", {"wayland", "wayland-0", "", ""}, true, ""},
      {"the user chose native Wayland", {"wayland", "wayland-0", ":1", "wayland"}, true, ""},
      {"the user chose xcb on X11", {"x11", "", ":0", "xcb"}, false, ""},
      {"no session type, a Wayland display", {"", "wayland-1", ":1", ""}, true, "xcb"},
      {"no session type, X only", {"", "", ":5", ""}, false, ""},
      {"an X11 session with a nested compositor's display", {"x11", "wayland-9", ":0", ""}, false, ""},
      {"a text console", {"tty", "", "", ""}, false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsWaylandSession(c.session), c.wayland) << c.name;
    EXPECT_EQ(QtPlatformFor(c.session), c.platform) << c.name;
  }
}

}  // namespace
}  // namespace chimeron
