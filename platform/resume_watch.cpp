#include "platform/resume_watch.h"

#include <QDBusConnection>
#include <QTimer>

namespace chimeron {

ResumeWatch::ResumeWatch() {
  // Connecting to the system bus takes a few round trips: they wait for the event loop, so that
  // they do not hold up the start.
  QTimer::singleShot(0, this, &ResumeWatch::Listen);
}

void ResumeWatch::Listen() {
  QDBusConnection::systemBus().connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                       QStringLiteral("org.freedesktop.login1.Manager"),
                                       QStringLiteral("PrepareForSleep"), this, SLOT(PrepareForSleep(bool)));
}

void ResumeWatch::PrepareForSleep(bool sleeping) {
  if (!sleeping && onResumed) onResumed();
}

}  // namespace chimeron
