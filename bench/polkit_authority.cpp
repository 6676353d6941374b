// polkit_authority: stands in for polkit's authority on the (private) system bus and grants every
// CheckAuthorization, as polkit grants RealtimeKit's requests to the user of an active local
// session. For RealtimeKit on a bench machine that runs no polkit daemon of its own.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMap>
#include <cstdio>

namespace {

class Authority final : public QDBusVirtualObject {
 public:
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() != QLatin1String("CheckAuthorization")) return false;
    // (is_authorized, is_challenge, details)
    QDBusArgument result;
    result.beginStructure();
    result << true << false << QMap<QString, QString>();
    result.endStructure();
    connection.send(message.createReply(QVariant::fromValue(result)));
    return true;
  }
  QString introspect(const QString&) const override { return {}; }
};

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  Authority authority;
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/PolicyKit1/Authority"), &authority) ||
      !bus.registerService(QStringLiteral("org.freedesktop.PolicyKit1"))) {
    std::fprintf(stderr, "polkit_authority: cannot take org.freedesktop.PolicyKit1 on the system bus\n");
    return 1;
  }
  return app.exec();
}
