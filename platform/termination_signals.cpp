/*
 * Turns SIGTERM, SIGHUP and SIGINT into terminationRequested by blocking their normal delivery and
 * reading them from a descriptor that the event loop watches.
 */
#include "platform/termination_signals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace chimeron {
namespace {

sigset_t TerminationSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  sigaddset(&set, SIGINT);
  return set;
}

}  // namespace

void TerminationSignals::BlockEarly() {
  const sigset_t set = TerminationSet();
  // New threads inherit this mask; one left unblocked could take the signal and die by its default
  // action.
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void TerminationSignals::IgnoreFileSizeLimit() { signal(SIGXFSZ, SIG_IGN); }

TerminationSignals::TerminationSignals() {
  // Read from a signal descriptor: no handler runs at an arbitrary moment, and nothing global.
  const sigset_t set = TerminationSet();
  // Non-blocking, so the read loop below ends once no signal is pending instead of freezing the
  // event loop.
  fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  if (fd_ < 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
    signalfd_siginfo info;
    while (read(fd_, &info, sizeof info) == ssize_t(sizeof info)) emit terminationRequested();
  });
}

TerminationSignals::~TerminationSignals() {
  // The notifier must stop watching the descriptor before it is closed.
  notifier_.reset();
  if (fd_ >= 0) close(fd_);
}

}  // namespace chimeron
