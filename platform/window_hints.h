#pragma once

class QWindow;

namespace chimeron {

// Asks the desktop to leave the window out of the taskbar and the pager. Call before the window
// is first shown; where the desktop offers no such hint (no X11), nothing happens.
void KeepOffTaskbar(QWindow& window);

}  // namespace chimeron
