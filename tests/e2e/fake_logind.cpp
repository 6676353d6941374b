// fake_logind: stands in for logind on the system bus for as long as it takes to announce one
// resume from suspend (PrepareForSleep(true), then PrepareForSleep(false)), then ends.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTimer>
#include <cstdio>

namespace {

void Announce(bool sleeping) {
  QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                   QStringLiteral("org.freedesktop.login1.Manager"),
                                                   QStringLiteral("PrepareForSleep"));
  signal << sleeping;
  QDBusConnection::systemBus().send(signal);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  if (!QDBusConnection::systemBus().registerService(QStringLiteral("org.freedesktop.login1"))) {
    std::fprintf(stderr, "fake_logind: cannot take the name org.freedesktop.login1\n");
    return 1;
  }
  // Listeners learn the new owner of the name before its signals come.
  QTimer::singleShot(500, [] { Announce(true); });
  QTimer::singleShot(600, [] { Announce(false); });
  QTimer::singleShot(1100, &app, &QCoreApplication::quit);
  return app.exec();
}
