#include "platform/dbus_screen_saver.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>

namespace chimeron {

void DBusScreenSaver::InhibitForTheRun() {
  if (inhibited_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
  if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(service)) return;
  QDBusInterface screenSaver(service, QStringLiteral("/org/freedesktop/ScreenSaver"), service, bus);
  screenSaver.setTimeout(500);
  inhibited_ = screenSaver.call(QStringLiteral("Inhibit"), QStringLiteral("Chimeron"),
                                QStringLiteral("An alarm is showing")).type() == QDBusMessage::ReplyMessage;
}

}  // namespace chimeron
