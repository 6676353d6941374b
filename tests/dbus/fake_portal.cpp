// A stand-in for the desktop portal's GlobalShortcuts interface, for the D-Bus tests. Answers
// CreateSession and BindShortcuts at once, binding each shortcut to its preferred trigger, or to
// none with --bind-nothing (as a desktop that leaves the choice to the user). Each line
// "activate <id>" on its input reports that shortcut pressed; "change <trigger>" tells that the
// user bound the shortcuts to another trigger (none when it is left out). Prints "ready" once
// its name is taken, and "bound <ids>" after a binding. Started by the bus (--activated) it reads
// no input and reports each shortcut pressed once it is bound.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QSocketNotifier>
#include <QTextStream>
#include <unistd.h>

struct Shortcut {
  QString id;
  QVariantMap properties;
};
Q_DECLARE_METATYPE(Shortcut)

QDBusArgument& operator<<(QDBusArgument& argument, const Shortcut& s) {
  argument.beginStructure();
  argument << s.id << s.properties;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Shortcut& s) {
  argument.beginStructure();
  argument >> s.id >> s.properties;
  argument.endStructure();
  return argument;
}

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

class FakeGlobalShortcuts : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
  Q_PROPERTY(uint version READ version)

 public:
  bool bindNothing = false;
  bool pressWhenBound = false;

  uint version() const { return 1; }
  void Change(const QString& trigger) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
                                                     QStringLiteral("ShortcutsChanged"));
    signal << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(Bound(trigger));
    QDBusConnection::sessionBus().send(signal);
  }
  void Activate(const QString& id) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
                                                     QStringLiteral("Activated"));
    signal << QVariant::fromValue(QDBusObjectPath(session_)) << id << qulonglong(0) << QVariantMap();
    QDBusConnection::sessionBus().send(signal);
  }

 public slots:
  QDBusObjectPath CreateSession(const QVariantMap& options, const QDBusMessage& message) {
    session_ = kPath + QStringLiteral("/session/") + Sender(message) + u'/' +
               options.value(QStringLiteral("session_handle_token")).toString();
    return Answer(message, options, {{QStringLiteral("session_handle"), session_}});
  }
  QDBusObjectPath BindShortcuts(const QDBusObjectPath&, const QList<Shortcut>& shortcuts, const QString&,
                                const QVariantMap& options, const QDBusMessage& message) {
    QStringList ids;
    shortcuts_.clear();
    for (const Shortcut& s : shortcuts) {
      const QString trigger = s.properties.value(QStringLiteral("preferred_trigger")).toString();
      ids.append(s.id + u'=' + trigger);
      shortcuts_.append(s.id);
    }
    QTextStream(stdout) << "bound " << ids.join(u' ') << Qt::endl;
    const QString trigger = bindNothing ? QString() : QStringLiteral("Ctrl+F12");
    const QDBusObjectPath request = Answer(message, options, {{QStringLiteral("shortcuts"), QVariant::fromValue(Bound(trigger))}});
    if (pressWhenBound) {
      // Started by the bus, the stand-in lives as long as the program it serves: the bus would
      // otherwise keep it, and the test's output, open.
      auto* watcher = new QDBusServiceWatcher(message.service(), QDBusConnection::sessionBus(),
                                              QDBusServiceWatcher::WatchForUnregistration, this);
      connect(watcher, &QDBusServiceWatcher::serviceUnregistered, qApp, &QCoreApplication::quit);
      QMetaObject::invokeMethod(this, [this] {
        for (const QString& id : shortcuts_) Activate(id);
      }, Qt::QueuedConnection);
    }
    return request;
  }

 private:
  // The session's shortcuts as the portal reports them, bound to the trigger (none when empty).
  QList<Shortcut> Bound(const QString& trigger) const {
    QList<Shortcut> list;
    for (const QString& id : shortcuts_)
      list.append({id, {{QStringLiteral("description"), id}, {QStringLiteral("trigger_description"), trigger}}});
    return list;
  }
  static QString Sender(const QDBusMessage& message) { return message.service().mid(1).replace(u'.', u'_'); }

  // The request object answers once the reply is on its way.
  QDBusObjectPath Answer(const QDBusMessage& message, const QVariantMap& options, const QVariantMap& results) {
    const QString request = kPath + QStringLiteral("/request/") + Sender(message) + u'/' +
                            options.value(QStringLiteral("handle_token")).toString();
    QMetaObject::invokeMethod(this, [request, results] {
      QDBusMessage response = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
      response << uint(0) << results;
      QDBusConnection::sessionBus().send(response);
    }, Qt::QueuedConnection);
    return QDBusObjectPath(request);
  }

  QString session_;
  QStringList shortcuts_;
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  qDBusRegisterMetaType<Shortcut>();
  qDBusRegisterMetaType<QList<Shortcut>>();
  FakeGlobalShortcuts portal;
  const QStringList arguments = QCoreApplication::arguments();
  portal.bindNothing = arguments.contains(QStringLiteral("--bind-nothing"));
  portal.pressWhenBound = arguments.contains(QStringLiteral("--activated"));
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerObject(kPath, &portal, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties) ||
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

#include "fake_portal.moc"
