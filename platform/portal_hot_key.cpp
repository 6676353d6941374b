#include "platform/portal_hot_key.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <algorithm>

namespace chimeron {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString kShortcutId = QStringLiteral("toggle-main-window");
// A portal started by the bus may take a while to come up; the bus gives up after 25 s itself.
constexpr int kStartTimeoutMs = 30000;

// One entry of BindShortcuts' a(sa{sv}).
struct PortalShortcut {
  QString id;
  QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
  argument.beginStructure();
  argument << shortcut.id << shortcut.properties;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
  argument.beginStructure();
  argument >> shortcut.id >> shortcut.properties;
  argument.endStructure();
  return argument;
}

// The portal's request objects are named after the caller's bus name and a token of its own.
QString RequestPath(const QString& token) {
  QString sender = QDBusConnection::sessionBus().baseService().mid(1);
  sender.replace(u'.', u'_');
  return kPath + QStringLiteral("/request/") + sender + u'/' + token;
}

// Portals send the session handle as a path or as a text.
QString PathText(const QVariant& value) {
  return value.userType() == qMetaTypeId<QDBusObjectPath>() ? value.value<QDBusObjectPath>().path() : value.toString();
}

}  // namespace
}  // namespace chimeron

Q_DECLARE_METATYPE(chimeron::PortalShortcut)

namespace chimeron {

std::unique_ptr<PortalHotKey> PortalHotKey::Bind() {
  qDBusRegisterMetaType<PortalShortcut>();
  qDBusRegisterMetaType<QList<PortalShortcut>>();
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return nullptr;
  std::unique_ptr<PortalHotKey> key(new PortalHotKey);
  bus.connect(kService, kPath, kInterface, QStringLiteral("Activated"), key.get(), SLOT(Activated(QDBusMessage)));
  bus.connect(kService, kPath, kInterface, QStringLiteral("ShortcutsChanged"), key.get(),
              SLOT(ShortcutsChanged(QDBusMessage)));
  key->AskPortal();
  return key;
}

void PortalHotKey::AskPortal() {
  // A call, unlike a look at the bus's names, starts a portal the bus can activate.
  QDBusMessage get = QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                    QStringLiteral("Get"));
  get << kInterface << QStringLiteral("version");
  QDBusConnection::sessionBus().callWithCallback(get, this, SLOT(PortalAnswered(QDBusMessage)), SLOT(PortalMissing()),
                                                 kStartTimeoutMs);
}

void PortalHotKey::PortalAnswered(const QDBusMessage&) { CreateSession(); }

void PortalHotKey::PortalMissing() { emit unbound(); }

void PortalHotKey::CreateSession() {
  const QVariantMap options{{QStringLiteral("handle_token"), QStringLiteral("chimeron_session")},
                            {QStringLiteral("session_handle_token"), QStringLiteral("chimeron")}};
  Request(QStringLiteral("CreateSession"), {options}, QStringLiteral("chimeron_session"),
          SLOT(SessionCreated(uint, QVariantMap)));
}

void PortalHotKey::SessionCreated(uint response, const QVariantMap& results) {
  if (response != 0) {
    emit unbound();
    return;
  }
  session_ = PathText(results.value(QStringLiteral("session_handle")));
  const PortalShortcut shortcut{kShortcutId,
                                {{QStringLiteral("description"), QStringLiteral("Show or hide Chimeron")},
                                 {QStringLiteral("preferred_trigger"), QStringLiteral("CTRL+F12")}}};
  const QVariantMap options{{QStringLiteral("handle_token"), QStringLiteral("chimeron_bind")}};
  Request(QStringLiteral("BindShortcuts"),
          {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(QList<PortalShortcut>{shortcut}),
           QString(), options},
          QStringLiteral("chimeron_bind"), SLOT(ShortcutsBound(uint, QVariantMap)));
}

void PortalHotKey::ShortcutsBound(uint response, const QVariantMap& results) {
  // A declined or failed request binds nothing, as does an answer without our shortcut.
  SetBound(response == 0 ? results.value(QStringLiteral("shortcuts")) : QVariant());
}

void PortalHotKey::ShortcutsChanged(const QDBusMessage& message) {
  const QVariantList arguments = message.arguments();
  if (arguments.size() >= 2 && !session_.isEmpty() && PathText(arguments[0]) == session_) SetBound(arguments[1]);
}

void PortalHotKey::SetBound(const QVariant& shortcuts) {
  QList<PortalShortcut> list;
  if (shortcuts.canConvert<QDBusArgument>()) shortcuts.value<QDBusArgument>() >> list;
  // A portal names the key it bound in the shortcut's trigger description; an empty one is none.
  bound_ = std::any_of(list.begin(), list.end(), [](const PortalShortcut& s) {
    return s.id == kShortcutId && !s.properties.value(QStringLiteral("trigger_description")).toString().isEmpty();
  });
  if (!bound_) emit unbound();
}

void PortalHotKey::Activated(const QDBusMessage& message) {
  const QVariantList arguments = message.arguments();
  if (arguments.size() >= 2 && PathText(arguments[0]) == session_ && arguments[1].toString() == kShortcutId)
    emit pressed();
}

void PortalHotKey::Request(const QString& method, const QVariantList& arguments, const QString& token,
                           const char* answer) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // Listening first: the answer may come before the call returns.
  if (answer) bus.connect(kService, RequestPath(token), kRequestInterface, QStringLiteral("Response"), this, answer);
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  call.setArguments(arguments);
  bus.send(call);
}

}  // namespace chimeron
