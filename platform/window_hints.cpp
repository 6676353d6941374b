#include "platform/window_hints.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace chimeron {
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, std::uint16_t(qstrlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

xcb_connection_t* X11Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// The Motif window manager hints, as every X11 window manager reads them.
struct MotifHints {
  std::uint32_t flags, functions, decorations, inputMode, status;
};
constexpr std::uint32_t kHintFunctions = 1, kHintDecorations = 2;
constexpr std::uint32_t kFunctionMove = 4, kFunctionClose = 32;
constexpr std::uint32_t kDecorationBorder = 2, kDecorationTitle = 8, kDecorationMenu = 16;

}  // namespace

void KeepOffTaskbar(QWindow& window) {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return;
  const std::array<xcb_atom_t, 2> states{Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                         Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
  // Qt adds its own states to the ones already on an unmapped window when it maps it.
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window.winId()), Atom(connection, "_NET_WM_STATE"),
                      XCB_ATOM_ATOM, 32, states.size(), states.data());
  xcb_flush(connection);
}

void OfferOnlyCloseBox(QWindow& window) {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return;
  // Qt offers resizing even to a window of fixed size; these hints replace its own.
  const MotifHints hints{kHintFunctions | kHintDecorations, kFunctionMove | kFunctionClose,
                         kDecorationBorder | kDecorationTitle | kDecorationMenu, 0, 0};
  const xcb_atom_t motif = Atom(connection, "_MOTIF_WM_HINTS");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), motif, motif, 32,
                      sizeof(hints) / sizeof(std::uint32_t), &hints);
  xcb_flush(connection);
}

}  // namespace chimeron
