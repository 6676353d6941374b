#pragma once

class QWindow;

namespace chimeron {

// Asks the desktop to leave the window out of the taskbar and the pager. Call before the window
// is first shown; where the desktop offers no such hint (no X11), nothing happens.
void KeepOffTaskbar(QWindow& window);

// Asks the desktop for a title bar with the close box only: the window can be moved and closed,
// never minimised, maximised or resized. Call before the window is first shown; without X11,
// nothing happens. Window managers that ignore these hints for their buttons (openbox keeps its
// minimise button) still offer no maximising or resizing for a window of fixed size.
void OfferOnlyCloseBox(QWindow& window);

}  // namespace chimeron
