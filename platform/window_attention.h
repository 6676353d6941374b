#pragma once

class QWindow;

namespace chimeron {

// Asks a Wayland compositor to bring the newly shown window to the user: it activates the window
// or, where it will not hand the focus to a program on its own (KWin, Mutter), marks the window
// as asking for attention. A Wayland program cannot raise or activate its windows itself. Call
// once the window is on screen; on X11, where raising and activating do this, nothing happens.
void AskForAttention(QWindow& window);

}  // namespace chimeron
