#pragma once

class QWindow;

namespace chimeron {

// Asks a Wayland compositor to bring the window to the user (xdg-activation): it activates the
// window or, where it hands the focus to no program on its own, marks the window as asking for
// attention (KWin and Sway as urgent; Mutter only while the window is not in full view). A
// Wayland program cannot raise or activate its windows itself. Call once the window is on screen,
// and again whenever it should come back to the user; on X11, where raising and activating do
// this, nothing happens.
void AskForAttention(QWindow& window);

// Keeps a window with the stay-on-top hint above other windows where Qt cannot: on Wayland,
// where xdg-shell has no such request, KWin is asked through its scripting interface for as
// long as the window lives. Other Wayland compositors offer no way; on X11 Qt's hint does it.
// Call before the window is first shown.
void KeepAboveOthers(QWindow& window);

}  // namespace chimeron
