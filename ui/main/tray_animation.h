#pragma once

#include <QPropertyAnimation>
#include <QWidget>
#include <functional>

namespace chimeron {

// A caption-sized bar that flies between the main window and the tray icon when the window is
// hidden or shown. Where either rectangle is unknown nothing is drawn and nothing waits.
class TrayAnimation : public QObject {
  Q_OBJECT

 public:
  TrayAnimation();

  // Runs done at the end of the flight, or at once when there is nothing to animate.
  void Run(const QRect& from, const QRect& to, std::function<void()> done);
  // Ends a running flight now, running its done step.
  void Finish();
  bool Running() const;

  // The caption strip at the top of a window's outer rectangle.
  QRect CaptionOf(const QRect& frame) const;

 private:
  void Done();

  QWidget bar_;
  QPropertyAnimation flight_;
  std::function<void()> done_;
};

}  // namespace chimeron
