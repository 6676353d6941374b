// tray_watch: prints the wall-clock time (seconds since the epoch, with microseconds) at which
// each window taken into a tray host is mapped there, one line per icon. A tray icon starts as a
// top-level window; the host reparents it into its panel and maps it, and only then can the user
// see it.
#include <chrono>
#include <cstdlib>
#include <set>

#include "root_watch.h"

namespace {

bool Viewable(xcb_connection_t* c, xcb_window_t w) {
  xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
  const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
  free(reply);
  return viewable;
}

}  // namespace

int main() {
  xcb_connection_t* c = WatchRootWindow();
  if (!c) return 1;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  std::set<xcb_window_t> docked;
  while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
    const auto when = std::chrono::system_clock::now();
    const int type = e->response_type & 0x7f;
    if (type == XCB_REPARENT_NOTIFY) {
      const auto* r = reinterpret_cast<xcb_reparent_notify_event_t*>(e);
      // Moved from the root into some other window: a tray host took it.
      if (r->event == root && r->parent != root && docked.insert(r->window).second) {
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, r->window, XCB_CW_EVENT_MASK, &mask);
        // Mapped before the selection took hold: seen now.
        if (Viewable(c, r->window)) {
          PrintTime(when);
          docked.erase(r->window);
        }
      }
    } else if (type == XCB_MAP_NOTIFY) {
      const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
      if (map->event == map->window && docked.erase(map->window)) PrintTime(when);
    }
    free(e);
  }
  return 1;
}
