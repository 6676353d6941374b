#pragma once

#include <QByteArray>

// What the Wayland module, which carries libwayland-client, offers the program by this C name: a
// token of the compositor's xdg-activation. The program loads it only on Wayland, where Qt's own
// Wayland platform has mapped libwayland-client already.
namespace chimeron::activation_module {

inline constexpr char kFileName[] = "chimeron-wayland.so";
inline constexpr char kToken[] = "chimeron_activation_token";

// A token for the program of this application id (may be empty), asked on a connection of its
// own to the compositor of WAYLAND_DISPLAY. Empty where the compositor offers no xdg-activation.
using TokenFunction = QByteArray (*)(const QByteArray& appId);

}  // namespace chimeron::activation_module
