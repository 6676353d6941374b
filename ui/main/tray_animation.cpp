/*
 * Slides a frameless, highlight-coloured bar from one rectangle to another, then calls a step
 * handed in by the caller. Run stores the step and starts the geometry animation. The end of the
 * flight, an invalid rectangle and an early Finish all lead to Done, which hides the bar and calls
 * the step.
 */
#include "ui/main/tray_animation.h"

#include <QStyle>

namespace chimeron {
namespace {

constexpr int kFlightMs = 180;

}  // namespace

TrayAnimation::TrayAnimation()
    : bar_(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                        Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus),
      flight_(&bar_, "geometry") {
  bar_.setAttribute(Qt::WA_TransparentForMouseEvents);
  bar_.setAttribute(Qt::WA_ShowWithoutActivating);
  bar_.setAutoFillBackground(true);
  bar_.setBackgroundRole(QPalette::Highlight);
  flight_.setDuration(kFlightMs);
  flight_.setEasingCurve(QEasingCurve::InOutQuad);
  connect(&flight_, &QPropertyAnimation::finished, this, &TrayAnimation::Done);
}

void TrayAnimation::Run(const QRect& from, const QRect& to, std::function<void()> done) {
  // Ends a flight still under way, so that its step runs before the new one takes its place in
  // done_.
  Finish();
  done_ = std::move(done);
  if (!from.isValid() || !to.isValid()) {
    Done();
    return;
  }
  bar_.setGeometry(from);
  bar_.show();
  flight_.setStartValue(from);
  flight_.setEndValue(to);
  flight_.start();
}

void TrayAnimation::Finish() {
  // An animation stopped before its end emits no finished signal, so Done is called by hand.
  if (Running()) flight_.stop();
  Done();
}

bool TrayAnimation::Running() const { return flight_.state() == QAbstractAnimation::Running; }

QRect TrayAnimation::CaptionOf(const QRect& frame) const {
  const int height = bar_.style()->pixelMetric(QStyle::PM_TitleBarHeight);
  return {frame.topLeft(), QSize(frame.width(), height)};
}

void TrayAnimation::Done() {
  bar_.hide();
  // Taken out first: the step may start the next flight.
  if (std::function<void()> done = std::exchange(done_, nullptr)) done();
}

}  // namespace chimeron
