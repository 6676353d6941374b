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
};

// Takes Ctrl+F12 for the desktop until the returned object is destroyed. Null where the window
// system offers no such key or another program holds it; nobody is told.
std::unique_ptr<GlobalHotKey> RegisterGlobalHotKey();

}  // namespace chimeron
