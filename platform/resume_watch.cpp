#include "platform/resume_watch.h"

#include <QDBusConnection>

namespace chimeron {

ResumeWatch::ResumeWatch() {
  QDBusConnection::systemBus().connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                       QStringLiteral("org.freedesktop.login1.Manager"),
                                       QStringLiteral("PrepareForSleep"), this, SLOT(PrepareForSleep(bool)));
}

void ResumeWatch::PrepareForSleep(bool sleeping) {
  if (!sleeping && onResumed) onResumed();
}

}  // namespace chimeron
