#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>

// What the window watchers share: a connection that receives the root window's substructure
// events (every top-level window created, mapped or reparented), and the time stamps they print.

// Null when the X server cannot be reached. Prints "watching" once the events are asked for, so
// that a script knows nothing it starts afterwards is missed.
inline xcb_connection_t* WatchRootWindow() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return nullptr;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(c);
  std::puts("watching");
  std::fflush(stdout);
  return c;
}

// Seconds since the epoch, with microseconds, on a line of its own.
inline void PrintTime(std::chrono::system_clock::time_point when) {
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(when.time_since_epoch()).count();
  std::printf("%lld.%06lld\n", static_cast<long long>(us / 1000000), static_cast<long long>(us % 1000000));
  std::fflush(stdout);
}
