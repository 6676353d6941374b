// A stand-in for the desktop portal's GlobalShortcuts interface, for the D-Bus tests. Answers
// CreateSession and BindShortcuts at once, binding each shortcut to its preferred trigger, or to
// none with --bind-nothing (as a desktop that leaves the choice to the user). Each line
// "activate <id>" on its input reports that shortcut pressed; "change <trigger>" tells that the
// user bound the shortcuts to another trigger (none when it is left out). Prints "ready" once
// its name is taken, "bound <ids>" after a binding, and "refused <method> <signature>" for a call
// whose arguments are not the portal's. Started by the bus (--activated) it reads no input and
// reports each shortcut pressed once it is bound.
//
// The messages are read and written here by hand against the portal's documented signatures,
// never with the program's own types: a marshalling mistake in the program fails the tests
// instead of being repeated here.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSocketNotifier>
#include <QTextStream>
#include <unistd.h>

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// The portal's signatures, as its documentation writes them.
const QString kShortcutList = QStringLiteral("a(sa{sv})");
const QString kCreateSessionArguments = QStringLiteral("a{sv}");
const QString kBindShortcutsArguments = QStringLiteral("o") + kShortcutList + QStringLiteral("sa{sv}");
const QString kPropertyGetArguments = QStringLiteral("ss");

// A shortcut as the stand-in reports it bound; only for writing, checked against kShortcutList.
struct BoundShortcut {
  QString id;
  QString trigger;
};

QDBusArgument& operator<<(QDBusArgument& argument, const BoundShortcut& s) {
  argument.beginStructure();
  argument << s.id;
  argument.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QDBusVariant>());
  argument.beginMapEntry();
  argument << QStringLiteral("description") << QDBusVariant(s.id);
  argument.endMapEntry();
  argument.beginMapEntry();
  argument << QStringLiteral("trigger_description") << QDBusVariant(s.trigger);
  argument.endMapEntry();
  argument.endMap();
  argument.endStructure();
  return argument;
}

// Never called: the stand-in only writes these.
const QDBusArgument& operator>>(const QDBusArgument& argument, BoundShortcut&) { return argument; }

}  // namespace

Q_DECLARE_METATYPE(BoundShortcut)

namespace {

// The requested shortcuts of a BindShortcuts call as "id=preferred trigger", read element by
// element; empty with ok false when the argument is not an a(sa{sv}).
QStringList ReadShortcuts(const QDBusArgument& list, bool& ok) {
  QStringList shortcuts;
  ok = list.currentSignature() == kShortcutList;
  if (!ok) return shortcuts;
  list.beginArray();
  while (!list.atEnd()) {
    QString id;
    QVariantMap properties;
    list.beginStructure();
    list >> id >> properties;
    list.endStructure();
    shortcuts.append(id + u'=' + properties.value(QStringLiteral("preferred_trigger")).toString());
  }
  list.endArray();
  return shortcuts;
}

class FakeGlobalShortcuts : public QDBusVirtualObject {
 public:
  bool bindNothing = false;
  bool pressWhenBound = false;

  void Change(const QString& trigger) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("ShortcutsChanged"));
    signal << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(Bound(trigger));
    QDBusConnection::sessionBus().send(signal);
  }
  void Activate(const QString& id) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("Activated"));
    signal << QVariant::fromValue(QDBusObjectPath(session_)) << id << qulonglong(0) << QVariantMap();
    QDBusConnection::sessionBus().send(signal);
  }

  QString introspect(const QString&) const override {
    return QStringLiteral(
        "<interface name=\"org.freedesktop.portal.GlobalShortcuts\">"
        "<property name=\"version\" type=\"u\" access=\"read\"/>"
        "<method name=\"CreateSession\"><arg type=\"a{sv}\" direction=\"in\"/>"
        "<arg type=\"o\" direction=\"out\"/></method>"
        "<method name=\"BindShortcuts\"><arg type=\"o\" direction=\"in\"/><arg type=\"a(sa{sv})\" direction=\"in\"/>"
        "<arg type=\"s\" direction=\"in\"/><arg type=\"a{sv}\" direction=\"in\"/>"
        "<arg type=\"o\" direction=\"out\"/></method>"
        "<signal name=\"Activated\"><arg type=\"o\"/><arg type=\"s\"/><arg type=\"t\"/><arg type=\"a{sv}\"/></signal>"
        "<signal name=\"ShortcutsChanged\"><arg type=\"o\"/><arg type=\"a(sa{sv})\"/></signal>"
        "</interface>");
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    const QString method = message.member();
    if (message.interface() == kProperties && method == QStringLiteral("Get"))
      return GetProperty(message, connection);
    if (message.interface() != kInterface) return false;
    if (method == QStringLiteral("CreateSession") && message.signature() == kCreateSessionArguments)
      return CreateSession(message, connection);
    if (method == QStringLiteral("BindShortcuts") && message.signature() == kBindShortcutsArguments)
      return BindShortcuts(message, connection);
    return Refuse(message, connection);
  }

 private:
  bool GetProperty(const QDBusMessage& message, const QDBusConnection& connection) {
    const QVariantList arguments = message.arguments();
    if (message.signature() != kPropertyGetArguments || arguments[0].toString() != kInterface ||
        arguments[1].toString() != QStringLiteral("version"))
      return Refuse(message, connection);
    connection.send(message.createReply(QVariant::fromValue(QDBusVariant(uint(1)))));
    return true;
  }

  bool CreateSession(const QDBusMessage& message, const QDBusConnection& connection) {
    const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments()[0]);
    const QString token = options.value(QStringLiteral("session_handle_token")).toString();
    if (token.isEmpty()) return Refuse(message, connection);
    session_ = kPath + QStringLiteral("/session/") + Sender(message) + u'/' + token;
    // The portal hands the session over as a text in its response.
    return Answer(message, connection, options, {{QStringLiteral("session_handle"), session_}});
  }

  bool BindShortcuts(const QDBusMessage& message, const QDBusConnection& connection) {
    const QVariantList arguments = message.arguments();
    bool ok = false;
    const QStringList requested = ReadShortcuts(arguments[1].value<QDBusArgument>(), ok);
    if (!ok || arguments[0].value<QDBusObjectPath>().path() != session_) return Refuse(message, connection);
    QTextStream(stdout) << "bound " << requested.join(u' ') << Qt::endl;
    shortcuts_.clear();
    for (const QString& shortcut : requested) shortcuts_.append(shortcut.section(u'=', 0, 0));
    const QString trigger = bindNothing ? QString() : QStringLiteral("Ctrl+F12");
    const bool answered = Answer(message, connection, qdbus_cast<QVariantMap>(arguments[3]),
                                 {{QStringLiteral("shortcuts"), QVariant::fromValue(Bound(trigger))}});
    if (pressWhenBound) {
      // Started by the bus, the stand-in lives as long as the program it serves: the bus would
      // otherwise keep it, and the test's output, open.
      auto* watcher = new QDBusServiceWatcher(message.service(), connection,
                                              QDBusServiceWatcher::WatchForUnregistration, this);
      connect(watcher, &QDBusServiceWatcher::serviceUnregistered, qApp, &QCoreApplication::quit);
      QMetaObject::invokeMethod(this, [this] {
        for (const QString& id : shortcuts_) Activate(id);
      }, Qt::QueuedConnection);
    }
    return answered;
  }

  static bool Refuse(const QDBusMessage& message, const QDBusConnection& connection) {
    QTextStream(stdout) << "refused " << message.member() << ' ' << message.signature() << Qt::endl;
    connection.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("not the portal's arguments")));
    return true;
  }

  // The session's shortcuts as the portal reports them, bound to the trigger (none when empty).
  QList<BoundShortcut> Bound(const QString& trigger) const {
    QList<BoundShortcut> list;
    for (const QString& id : shortcuts_) list.append({id, trigger});
    return list;
  }
  static QString Sender(const QDBusMessage& message) { return message.service().mid(1).replace(u'.', u'_'); }

  // The request object answers once the reply is on its way.
  bool Answer(const QDBusMessage& message, const QDBusConnection& connection, const QVariantMap& options,
              const QVariantMap& results) {
    const QString request = kPath + QStringLiteral("/request/") + Sender(message) + u'/' +
                            options.value(QStringLiteral("handle_token")).toString();
    connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
    QMetaObject::invokeMethod(this, [request, results] {
      QDBusMessage response = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
      response << uint(0) << results;
      QDBusConnection::sessionBus().send(response);
    }, Qt::QueuedConnection);
    return true;
  }

  QString session_;
  QStringList shortcuts_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  qDBusRegisterMetaType<BoundShortcut>();
  qDBusRegisterMetaType<QList<BoundShortcut>>();
  if (QDBusMetaType::typeToSignature(QMetaType::fromType<QList<BoundShortcut>>()) != kShortcutList.toLatin1()) {
    QTextStream(stderr) << "the stand-in's shortcut list is not " << kShortcutList << Qt::endl;
    return 2;
  }
  FakeGlobalShortcuts portal;
  const QStringList arguments = QCoreApplication::arguments();
  portal.bindNothing = arguments.contains(QStringLiteral("--bind-nothing"));
  portal.pressWhenBound = arguments.contains(QStringLiteral("--activated"));
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerVirtualObject(kPath, &portal) ||
      !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")))
    return 1;
  if (portal.pressWhenBound) return QCoreApplication::exec();
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QByteArray pending;
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    char buffer[256];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
      QCoreApplication::quit();
      return;
    }
    pending.append(buffer, n);
    for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
      const QByteArray line = pending.left(end);
      pending.remove(0, end + 1);
      if (line.startsWith("activate ")) portal.Activate(QString::fromUtf8(line.mid(9)));
      if (line.startsWith("change")) portal.Change(QString::fromUtf8(line.mid(7)));
    }
  });
  QTextStream(stdout) << "ready" << Qt::endl;
  return QCoreApplication::exec();
}
