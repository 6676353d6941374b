#pragma once

#include "ui/main/tray_animation.h"

namespace chimeron {

class MainTray;
class TMainForm;

// Shows and hides the main window, with a bar flying between the window and the tray icon, and
// keeps the tray menu's Show/Close in step.
class MainWindowToggle {
 public:
  MainWindowToggle(TMainForm& window, MainTray& tray) : window_(window), tray_(tray) {}

  void Toggle();
  bool WindowShown() const;
  void Show();
  void Hide();
  // A later start (the desktop launcher) asked for the window: shown, or brought to the front.
  void ShowOrRaise();

 private:
  TMainForm& window_;
  MainTray& tray_;
  TrayAnimation animation_;
};

}  // namespace chimeron
