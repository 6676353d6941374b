/*
 * Picks up mouse presses that a modal dialog keeps from the program's windows, by reading native
 * X11 events before Qt acts on them. The factory installs one application-wide filter, which
 * decodes a press from either input protocol and asks the caller's predicate about its window. A
 * match is taken from Qt and becomes a queued signal: a right press by itself, a left press once a
 * second one follows in time. While no modal window is open, events pass through untouched.
 */
#include "platform/blocked_clicks.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <cstdlib>
#include <optional>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace chimeron {
namespace {

// A press as the X server reports it, from the core protocol or from XInput 2 (Qt's choice).
struct Press {
  xcb_window_t window;
  std::uint32_t button;
  xcb_timestamp_t time;
  QPoint at;
};

class XcbBlockedClicks final : public BlockedClicks, public QAbstractNativeEventFilter {
 public:
  XcbBlockedClicks(std::function<bool(std::uintptr_t)> watched, int xinputOpcode)
      : watched_(std::move(watched)), xinputOpcode_(xinputOpcode) {}

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t" || !QGuiApplication::modalWindow()) return false;
    const std::optional<Press> press = PressIn(static_cast<const xcb_generic_event_t*>(message));
    if (!press || !watched_(press->window)) return false;
    // The server may report one press twice (for the pointer and for its device).
    if (press->time == lastPress_) return true;
    lastPress_ = press->time;
    if (press->button == 3) {
      const QPoint at = press->at;
      // Queued, so the receiver runs from the event loop and not inside the filter, where opening
      // a menu would nest event handling.
      QMetaObject::invokeMethod(this, [this, at] { emit rightPressed(at); }, Qt::QueuedConnection);
    } else if (press->button == 1) {
      const auto interval = xcb_timestamp_t(QGuiApplication::styleHints()->mouseDoubleClickInterval());
      // Server times are unsigned 32-bit milliseconds, so the difference stays right when the
      // clock wraps. With an interval of 400, presses at 1000 and 1300 make a double click; with
      // 1000 and 1500 the second becomes the new first press.
      if (lastLeftPress_ && press->time - *lastLeftPress_ <= interval) {
        // Forgotten so that a third quick press starts a new pair instead of completing another
        // double click.
        lastLeftPress_.reset();
        QMetaObject::invokeMethod(this, &BlockedClicks::leftDoubleClicked, Qt::QueuedConnection);
      } else {
        lastLeftPress_ = press->time;
      }
    }
    return true;
  }

 private:
  std::optional<Press> PressIn(const xcb_generic_event_t* event) const {
    // The top bit marks events that a client sent with SendEvent; without the mask their type
    // would match nothing below.
    const int type = event->response_type & 0x7f;
    if (type == XCB_BUTTON_PRESS) {
      const auto* e = reinterpret_cast<const xcb_button_press_event_t*>(event);
      return Press{e->event, e->detail, e->time, QPoint(e->root_x, e->root_y)};
    }
    if (type != XCB_GE_GENERIC) return std::nullopt;
    const auto* ge = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    // The server assigns extension opcodes at run time. An opcode of -1 equals no event's unsigned
    // byte, which leaves core presses as the one source.
    if (ge->extension != xinputOpcode_ || ge->event_type != XCB_INPUT_BUTTON_PRESS) return std::nullopt;
    const auto* e = reinterpret_cast<const xcb_input_button_press_event_t*>(event);
    // Root coordinates are 16.16 fixed-point numbers.
    return Press{e->event, e->detail, e->time, QPoint(e->root_x >> 16, e->root_y >> 16)};
  }

  std::function<bool(std::uintptr_t)> watched_;
  int xinputOpcode_;
  std::optional<xcb_timestamp_t> lastLeftPress_;
  xcb_timestamp_t lastPress_ = 0;
};

// Asked of the server rather than through libxcb-xinput, which the program would then load for this
// one number.
int XInputOpcode(xcb_connection_t* connection) {
  static constexpr char kName[] = "XInputExtension";
  // The protocol's name length leaves out the terminating zero: 15 of the array's 16 bytes.
  const xcb_query_extension_cookie_t cookie = xcb_query_extension(connection, sizeof kName - 1, kName);
  xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection, cookie, nullptr);
  const int opcode = reply && reply->present ? reply->major_opcode : -1;
  std::free(reply);
  return opcode;
}

}  // namespace

std::unique_ptr<BlockedClicks> WatchBlockedClicks(std::function<bool(std::uintptr_t)> watched) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return nullptr;
  auto clicks = std::make_unique<XcbBlockedClicks>(std::move(watched), XInputOpcode(x11->connection()));
  // The application does not own the filter. Its base class removes it on destruction, so the
  // watch lasts as long as the returned object.
  QCoreApplication::instance()->installNativeEventFilter(clicks.get());
  return clicks;
}

}  // namespace chimeron
