#pragma once

#include "platform/screen_saver.h"

namespace chimeron {

// org.freedesktop.ScreenSaver on the session bus. The inhibition lasts while the program runs:
// the bus releases it when the program's connection ends.
class DBusScreenSaver final : public ScreenSaver {
 public:
  void InhibitForTheRun() override;

 private:
  bool inhibited_ = false;
};

}  // namespace chimeron
