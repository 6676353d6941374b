#include "platform/timerfd_wall_clock.h"

#include <sys/inotify.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <QTimer>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace chimeron {
namespace {

constexpr const char* kZoneFolder = "/etc";
// Without word of a set clock or of a new time zone, the timer fires at least once a minute, so
// that the tick after such a change notices it in time.
constexpr qint64 kLongestBlindWaitMs = 60 * 1000;
// The names a time-zone change replaces in /etc: the zone link and Debian's zone name file.
constexpr std::array<const char*, 2> kZoneFiles = {"localtime", "timezone"};

bool NamesZoneFile(const char* name) {
  for (const char* file : kZoneFiles)
    if (std::strcmp(name, file) == 0) return true;
  return false;
}

}  // namespace

TimerfdWallClock::TimerfdWallClock() {
  timerFd_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
  if (timerFd_ >= 0) {
    timerNotifier_ = std::make_unique<QSocketNotifier>(timerFd_, QSocketNotifier::Read);
    connect(timerNotifier_.get(), &QSocketNotifier::activated, this, [this] { ReadTimer(); });
  } else {
    fallback_ = new QTimer(this);
    fallback_->setSingleShot(true);
    fallback_->setTimerType(Qt::PreciseTimer);
    connect(fallback_, &QTimer::timeout, this, [this] {
      if (onDue) onDue();
    });
  }
  zoneFd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (zoneFd_ >= 0 &&
      inotify_add_watch(zoneFd_, kZoneFolder, IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE | IN_ONLYDIR) >= 0) {
    zoneNotifier_ = std::make_unique<QSocketNotifier>(zoneFd_, QSocketNotifier::Read);
    connect(zoneNotifier_.get(), &QSocketNotifier::activated, this, [this] { ReadZoneEvents(); });
  }
}

TimerfdWallClock::~TimerfdWallClock() {
  timerNotifier_.reset();
  zoneNotifier_.reset();
  if (timerFd_ >= 0) close(timerFd_);
  if (zoneFd_ >= 0) close(zoneFd_);
}

void TimerfdWallClock::ArmAt(const QDateTime& when) {
  armedFor_ = when;
  Rearm();
}

void TimerfdWallClock::Rearm() {
  qint64 ms = armedFor_.toMSecsSinceEpoch();
  if (fallback_ || !zoneNotifier_) ms = std::min(ms, QDateTime::currentMSecsSinceEpoch() + kLongestBlindWaitMs);
  if (fallback_) {
    fallback_->start(int(std::max<qint64>(ms - QDateTime::currentMSecsSinceEpoch(), 0)));
    return;
  }
  itimerspec expiry{};
  expiry.it_value.tv_sec = time_t(ms / 1000);
  expiry.it_value.tv_nsec = long(ms % 1000) * 1000000L;
  // An all-zero expiry would disarm the timer instead of firing at once.
  if (expiry.it_value.tv_sec <= 0) expiry.it_value = {0, 1};
  timerfd_settime(timerFd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &expiry, nullptr);
}

void TimerfdWallClock::ReadTimer() {
  std::uint64_t expirations = 0;
  if (read(timerFd_, &expirations, sizeof expirations) == sizeof expirations) {
    if (onDue) onDue();
    return;
  }
  if (errno != ECANCELED) return;
  // The clock was set. The cancelled timer stays armed for the same wall-clock time, to be
  // replaced by whoever listens; armed again here in case nobody does.
  Rearm();
  if (onClockChanged) onClockChanged();
}

void TimerfdWallClock::ReadZoneEvents() {
  alignas(inotify_event) char buffer[4096];
  bool zoneChanged = false;
  for (;;) {
    const ssize_t length = read(zoneFd_, buffer, sizeof buffer);
    if (length <= 0) break;
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && NamesZoneFile(event->name)) zoneChanged = true;
      at += ssize_t(sizeof(inotify_event) + event->len);
    }
  }
  if (zoneChanged && onClockChanged) onClockChanged();
}

}  // namespace chimeron
