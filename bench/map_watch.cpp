// map_watch <title>: prints the wall-clock time (seconds since the epoch, with microseconds) at
// which each top-level window with this exact title is mapped, one line per map.
#include <chrono>
#include <cstdlib>
#include <string>

#include "root_watch.h"

namespace {

std::string WindowName(xcb_connection_t* c, xcb_window_t w) {
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
  std::string name;
  if (reply) {
    name.assign(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    free(reply);
  }
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  xcb_connection_t* c = WatchRootWindow();
  if (!c) return 1;
  while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
    const auto when = std::chrono::system_clock::now();
    if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
      const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
      if (WindowName(c, map->window) == argv[1]) PrintTime(when);
    }
    free(e);
  }
  return 1;
}
