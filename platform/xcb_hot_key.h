#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

#include "platform/hot_key.h"

namespace chimeron {

// Ctrl+F12 on X11: a passive grab on the root window for each combination of the lock
// modifiers (Num Lock, Caps Lock), read from the native event stream.
class XcbHotKey final : public GlobalHotKey, public QAbstractNativeEventFilter {
 public:
  // Null when the key cannot be grabbed, with nothing left grabbed.
  static std::unique_ptr<XcbHotKey> Grab(xcb_connection_t* connection);
  ~XcbHotKey() override;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  XcbHotKey(xcb_connection_t* connection, xcb_window_t root, xcb_keycode_t keycode);
  bool GrabAll(std::uint16_t numLockMask);
  void UngrabAll();

  xcb_connection_t* connection_;
  xcb_window_t root_;
  xcb_keycode_t keycode_;
  std::vector<std::uint16_t> grabbed_;
};

}  // namespace chimeron
