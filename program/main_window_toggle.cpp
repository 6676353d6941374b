#include "program/main_window_toggle.h"

#include <QGuiApplication>
#include <QScreen>

#include "ui/main/main_form.h"
#include "ui/main/main_tray.h"

namespace chimeron {

void MainWindowToggle::Toggle() {
  // A flight still under way ends first, so the window's state is settled.
  animation_.Finish();
  if (WindowShown())
    Hide();
  else
    Show();
}

bool MainWindowToggle::WindowShown() const { return window_.Shown(tray_.Available()); }

void MainWindowToggle::Hide() {
  window_.PutAway();
  tray_.OfferShow(true);
  if (!tray_.Available()) {
    // Hidden with no tray icon, the window could be reached only by a start with --show, so it
    // is minimised to the taskbar instead; but a Wayland client cannot bring back a window it
    // minimised itself, and there hiding is the way that loses nothing.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
      window_.hide();
    else
      window_.showMinimized();
    return;
  }
  animation_.Run(animation_.CaptionOf(window_.frameGeometry()), tray_.IconRect(), [] {});
  window_.hide();
  tray_.Show();
}

void MainWindowToggle::Show() {
  window_.BuildWidgets();
  const QRect target =
      window_.isMaximized() && window_.screen() ? window_.screen()->availableGeometry() : window_.frameGeometry();
  animation_.Run(tray_.IconRect(), animation_.CaptionOf(target), [this] {
    window_.Present();
    tray_.OfferShow(false);
  });
}

void MainWindowToggle::ShowOrRaise() {
  if (!WindowShown()) {
    Toggle();
    return;
  }
  window_.raise();
  window_.activateWindow();
}

}  // namespace chimeron
