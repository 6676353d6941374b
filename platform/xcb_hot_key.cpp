/*
 * Takes Ctrl+F12 from the X server and turns each press into the pressed signal. Grab finds the
 * key codes, has GrabAll claim the key and only then installs the object as an event filter, so
 * the application object must already exist. From then on nativeEventFilter picks the presses out
 * of Qt's events. The destructor gives back what grabbed_ lists, after a full run or a grab that
 * failed half-way.
 */
#include "platform/xcb_hot_key.h"

#include <QCoreApplication>
#include <cstdlib>
#include <xcb/xcb_keysyms.h>

namespace chimeron {
namespace {

// Key symbols from X11/keysymdef.h.
constexpr xcb_keysym_t kKeysymF12 = 0xffc9;
constexpr xcb_keysym_t kKeysymNumLock = 0xff7f;

// The modifiers that decide whether this is Ctrl+F12; the lock modifiers are left out.
constexpr std::uint16_t kDecidingModifiers =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

// xcb allocates replies, errors and key code lists with malloc, so delete would be wrong for them.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

// The first key code that produces the symbol, or 0.
xcb_keycode_t KeycodeOf(xcb_key_symbols_t* symbols, xcb_keysym_t symbol) {
  const std::unique_ptr<xcb_keycode_t, FreeDeleter> codes(xcb_key_symbols_get_keycode(symbols, symbol));
  return codes ? codes.get()[0] : XCB_NO_SYMBOL;
}

// The modifier bit that Num Lock sets; Mod2 on nearly every keyboard map.
std::uint16_t NumLockMask(xcb_connection_t* connection, xcb_keycode_t numLock) {
  const std::unique_ptr<xcb_get_modifier_mapping_reply_t, FreeDeleter> map(
      xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
  // Unused slots in the map hold 0, so searching for a missing Num Lock would match one of them.
  if (!map || numLock == XCB_NO_SYMBOL) return XCB_MOD_MASK_2;
  // Eight rows, one per modifier bit: with 4 codes a row, a match at index 17 is row 4, giving 1
  // << 4 = 16, Mod2.
  const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(map.get());
  const int perModifier = map->keycodes_per_modifier;
  for (int modifier = 0; modifier < 8; ++modifier)
    for (int i = 0; i < perModifier; ++i)
      if (codes[modifier * perModifier + i] == numLock) return std::uint16_t(1u << modifier);
  return XCB_MOD_MASK_2;
}

}  // namespace

std::unique_ptr<XcbHotKey> XcbHotKey::Grab(xcb_connection_t* connection) {
  xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
  if (!symbols) return nullptr;
  const xcb_keycode_t f12 = KeycodeOf(symbols, kKeysymF12);
  const xcb_keycode_t numLock = KeycodeOf(symbols, kKeysymNumLock);
  xcb_key_symbols_free(symbols);
  // Key code 0 means any key to the X server, so it must not reach the grab.
  if (f12 == XCB_NO_SYMBOL) return nullptr;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  std::unique_ptr<XcbHotKey> key(new XcbHotKey(connection, root, f12));
  if (!key->GrabAll(NumLockMask(connection, numLock))) return nullptr;
  QCoreApplication::instance()->installNativeEventFilter(key.get());
  return key;
}

XcbHotKey::XcbHotKey(xcb_connection_t* connection, xcb_window_t root, xcb_keycode_t keycode)
    : connection_(connection), root_(root), keycode_(keycode) {}

XcbHotKey::~XcbHotKey() { UngrabAll(); }

bool XcbHotKey::GrabAll(std::uint16_t numLockMask) {
  const std::uint16_t locks = numLockMask | XCB_MOD_MASK_LOCK;
  // A grab matches the modifiers exactly. With Num Lock on 16, the sets are 4, 20, 6 and 22.
  for (const std::uint16_t lock : {std::uint16_t(0), numLockMask, std::uint16_t(XCB_MOD_MASK_LOCK), locks}) {
    const std::uint16_t modifiers = XCB_MOD_MASK_CONTROL | lock;
    const xcb_void_cookie_t cookie = xcb_grab_key_checked(connection_, false, root_, modifiers, keycode_,
                                                          XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    // Another program holding the key answers with an access error.
    if (const std::unique_ptr<xcb_generic_error_t, FreeDeleter> error{xcb_request_check(connection_, cookie)})
      return false;
    // Recorded only once granted, so UngrabAll releases no more than this object holds.
    grabbed_.push_back(modifiers);
  }
  return true;
}

void XcbHotKey::UngrabAll() {
  for (const std::uint16_t modifiers : grabbed_) xcb_ungrab_key(connection_, keycode_, root_, modifiers);
  grabbed_.clear();
  // The requests wait in xcb's buffer until flushed.
  xcb_flush(connection_);
}

bool XcbHotKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_KEY_PRESS) return false;
  const auto* press = static_cast<const xcb_key_press_event_t*>(message);
  if (press->detail != keycode_ || press->event != root_) return false;
  // State 20 (Ctrl, Num Lock) masks to 4 and passes; 5 (Ctrl, Shift) does not.
  if ((press->state & kDecidingModifiers) != XCB_MOD_MASK_CONTROL) return false;
  // Acted on after the native event is done with, not inside Qt's event reading.
  QMetaObject::invokeMethod(this, &GlobalHotKey::pressed, Qt::QueuedConnection);
  return true;
}

}  // namespace chimeron
