// tray_watch: prints the wall-clock time (seconds since the epoch, with microseconds) at which
// each window taken into a tray host is mapped there, one line per icon. A tray icon starts as a
// top-level window; the host reparents it into its panel and maps it, and only then can the user
// see it.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

void PrintNow(std::chrono::system_clock::time_point when) {
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(when.time_since_epoch()).count();
  std::printf("%lld.%06lld\n", static_cast<long long>(us / 1000000), static_cast<long long>(us % 1000000));
  std::fflush(stdout);
}

bool Viewable(xcb_connection_t* c, xcb_window_t w) {
  xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
  const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
  free(reply);
  return viewable;
}

}  // namespace

int main() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 1;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootMask);
  xcb_flush(c);
  std::puts("watching");
  std::fflush(stdout);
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
          PrintNow(when);
          docked.erase(r->window);
        }
      }
    } else if (type == XCB_MAP_NOTIFY) {
      const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
      if (map->event == map->window && docked.erase(map->window)) PrintNow(when);
    }
    free(e);
  }
  return 1;
}
