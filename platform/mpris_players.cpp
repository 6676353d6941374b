#include "platform/mpris_players.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>

namespace chimeron {
namespace {

const QString kPrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
// A hung player must not hold up the alarm window.
constexpr int kCallTimeoutMs = 500;

QString PlaybackStatus(const QDBusConnection& bus, const QString& service) {
  QDBusInterface properties(service, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), bus);
  properties.setTimeout(kCallTimeoutMs);
  const QDBusReply<QDBusVariant> reply = properties.call(QStringLiteral("Get"), kPlayer, QStringLiteral("PlaybackStatus"));
  return reply.isValid() ? reply.value().variant().toString() : QString();
}

void Call(const QDBusConnection& bus, const QString& service, const QString& method) {
  QDBusInterface player(service, kPath, kPlayer, bus);
  player.setTimeout(kCallTimeoutMs);
  player.call(method);
}

}  // namespace

QStringList MprisPlayers::PausePlaying() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return {};
  QStringList paused;
  const QStringList services = bus.interface()->registeredServiceNames().value();
  for (const QString& service : services) {
    if (!service.startsWith(kPrefix) || PlaybackStatus(bus, service) != QLatin1String("Playing")) continue;
    Call(bus, service, QStringLiteral("Pause"));
    paused.append(service);
  }
  return paused;
}

void MprisPlayers::ResumeStillPaused(const QStringList& players) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  for (const QString& service : players)
    if (PlaybackStatus(bus, service) == QLatin1String("Paused")) Call(bus, service, QStringLiteral("Play"));
}

}  // namespace chimeron
