#pragma once

#include <QObject>
#include <memory>

namespace chimeron {

// The global hot key Ctrl+F12: pressed anywhere on the desktop, it reaches the program.
class GlobalHotKey : public QObject {
  Q_OBJECT

 public:
  ~GlobalHotKey() override = default;

 signals:
  void pressed();
  // The desktop bound no key for it (it was declined, taken away, or the desktop offers no global
  // shortcuts to programs): the user has to bind one of the desktop's own.
  void unbound();
};

// Takes Ctrl+F12 for the desktop until the returned object is destroyed: from the desktop portal
// in a Wayland session (whichever Qt platform draws the windows), else from the X server. Null
// where neither is there or, on X11, another program holds the key; nobody is told then.
std::unique_ptr<GlobalHotKey> RegisterGlobalHotKey();

}  // namespace chimeron
