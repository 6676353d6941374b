#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>

namespace chimeron {

// Mouse presses on one of the program's own windows while a modal window blocks it. Qt drops
// them; the tray icon must still answer, as its menu stays usable while a dialog is open.
class BlockedClicks : public QObject {
  Q_OBJECT

 signals:
  void rightPressed(const QPoint& globalPos);
  void leftDoubleClicked();
};

// Watches the windows for which `watched(native window id)` is true. Null where the window
// system is not X11.
std::unique_ptr<BlockedClicks> WatchBlockedClicks(std::function<bool(std::uintptr_t)> watched);

}  // namespace chimeron
