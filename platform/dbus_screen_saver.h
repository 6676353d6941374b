#pragma once

#include <QtGlobal>
#include <optional>

#include "platform/screen_saver.h"

namespace chimeron {

// org.freedesktop.ScreenSaver on the session bus. The inhibition lasts while the program runs.
class DBusScreenSaver final : public ScreenSaver {
 public:
  DBusScreenSaver() = default;
  DBusScreenSaver(const DBusScreenSaver&) = delete;
  DBusScreenSaver& operator=(const DBusScreenSaver&) = delete;
  // Gives the screen saver back as the run ends.
  ~DBusScreenSaver() override;
  void InhibitForTheRun() override;

 private:
  std::optional<quint32> cookie_;
};

}  // namespace chimeron
