/*
 * Holds the screen saver off over the session bus, with the stored cookie as the record that an
 * inhibition is in force. The destructor hands the cookie back. The service is looked up anew for
 * both calls, and a missing bus or service is passed over silently.
 */
#include "platform/dbus_screen_saver.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <memory>

namespace chimeron {

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
// The calls block their caller, so this bounds the wait for a service that hangs.
constexpr int kCallTimeoutMs = 500;

std::unique_ptr<QDBusInterface> ScreenSaverService() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kService)) return nullptr;
  auto service = std::make_unique<QDBusInterface>(kService, QStringLiteral("/org/freedesktop/ScreenSaver"), kService, bus);
  service->setTimeout(kCallTimeoutMs);
  return service;
}

}  // namespace

DBusScreenSaver::~DBusScreenSaver() {
  // Tests presence, not value: a cookie of 0 is given back too.
  if (!cookie_) return;
  if (const std::unique_ptr<QDBusInterface> service = ScreenSaverService())
    service->call(QStringLiteral("UnInhibit"), *cookie_);
}

void DBusScreenSaver::InhibitForTheRun() {
  if (cookie_) return;
  const std::unique_ptr<QDBusInterface> service = ScreenSaverService();
  if (!service) return;
  const QDBusMessage reply =
      service->call(QStringLiteral("Inhibit"), QStringLiteral("Chimeron"), QStringLiteral("An alarm is showing"));
  // An error reply leaves the cookie empty, so a later call asks again.
  if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
    cookie_ = reply.arguments().constFirst().toUInt();
}

}  // namespace chimeron
