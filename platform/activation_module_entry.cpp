// The entry point of the Wayland module, which carries libwayland-client so that a program shown
// through X11 maps none of it. AskForAttention resolves this name.
#include <wayland-client.h>

#include <cstdint>
#include <cstring>

#include "platform/activation_module_abi.h"
#include "xdg-activation-v1-client-protocol.h"

namespace {

void AddGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
    *static_cast<xdg_activation_v1**>(data) =
        static_cast<xdg_activation_v1*>(wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}
void RemoveGlobal(void*, wl_registry*, std::uint32_t) {}
constexpr wl_registry_listener kRegistryListener{AddGlobal, RemoveGlobal};

void TokenDone(void* data, xdg_activation_token_v1*, const char* token) { *static_cast<QByteArray*>(data) = token; }
constexpr xdg_activation_token_v1_listener kTokenListener{TokenDone};

}  // namespace

// Asked on a connection of its own: Qt 6.4 asks for a token only on behalf of a window that has
// the focus, which an alarm's window has not. Tokens belong to the compositor, not to the
// connection that asked.
extern "C" Q_DECL_EXPORT QByteArray chimeron_activation_token(const QByteArray& appId) {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return {};
  QByteArray token;
  xdg_activation_v1* activation = nullptr;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &activation);
  wl_display_roundtrip(display);
  if (activation) {
    xdg_activation_token_v1* request = xdg_activation_v1_get_activation_token(activation);
    xdg_activation_token_v1_add_listener(request, &kTokenListener, &token);
    if (!appId.isEmpty()) xdg_activation_token_v1_set_app_id(request, appId.constData());
    xdg_activation_token_v1_commit(request);
    // The compositor answers the commit at once.
    wl_display_roundtrip(display);
    xdg_activation_token_v1_destroy(request);
    xdg_activation_v1_destroy(activation);
  }
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return token;
}
