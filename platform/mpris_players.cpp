#include "platform/mpris_players.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <utility>
#include <vector>

namespace chimeron {
namespace {

const QString kPrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
// A hung player must not hold up the alarm window: all players are asked at once, and one that
// has not answered by then counts as not playing.
constexpr int kStatusTimeoutMs = 300;

// Plain method calls: a proxy object (QDBusInterface) would first ask the player to describe
// itself, synchronously and with D-Bus's default time-out of 25 seconds.
QDBusPendingCall AskStatus(const QDBusConnection& bus, const QString& service) {
  QDBusMessage get = QDBusMessage::createMethodCall(service, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                    QStringLiteral("Get"));
  get << kPlayer << QStringLiteral("PlaybackStatus");
  return bus.asyncCall(get, kStatusTimeoutMs);
}

// Each player's status, or an empty text for one that did not answer in time.
std::vector<std::pair<QString, QString>> Statuses(const QDBusConnection& bus, const QStringList& services) {
  std::vector<std::pair<QString, QDBusPendingCall>> calls;
  for (const QString& service : services) calls.emplace_back(service, AskStatus(bus, service));
  std::vector<std::pair<QString, QString>> statuses;
  for (auto& [service, call] : calls) {
    QDBusPendingReply<QDBusVariant> reply = call;
    reply.waitForFinished();
    statuses.emplace_back(service, reply.isValid() ? reply.value().variant().toString() : QString());
  }
  return statuses;
}

// Sent without waiting for an answer.
void Tell(QDBusConnection& bus, const QString& service, const QString& method) {
  QDBusMessage call = QDBusMessage::createMethodCall(service, kPath, kPlayer, method);
  call.setAutoStartService(false);
  bus.send(call);
}

}  // namespace

QStringList MprisPlayers::PausePlaying() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return {};
  QStringList players;
  for (const QString& service : bus.interface()->registeredServiceNames().value())
    if (service.startsWith(kPrefix)) players.append(service);
  QStringList paused;
  for (const auto& [service, status] : Statuses(bus, players)) {
    if (status != QLatin1String("Playing")) continue;
    Tell(bus, service, QStringLiteral("Pause"));
    paused.append(service);
  }
  return paused;
}

void MprisPlayers::ResumeStillPaused(const QStringList& players) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  for (const auto& [service, status] : Statuses(bus, players))
    if (status == QLatin1String("Paused")) Tell(bus, service, QStringLiteral("Play"));
}

}  // namespace chimeron
