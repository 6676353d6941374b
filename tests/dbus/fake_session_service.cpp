// A stand-in for the session services Chimeron talks to, for the D-Bus tests:
//   fake_session_service player <name> <Playing|Paused|Stopped>   an MPRIS 2 player
//   fake_session_service hung <name>                               a player that never answers
//   fake_session_service screensaver                              org.freedesktop.ScreenSaver
// Prints "ready" once its name is taken.
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTextStream>

class FakePlayer : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
  Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)

 public:
  explicit FakePlayer(QString status) : status_(std::move(status)) {}
  QString PlaybackStatus() const { return status_; }

 public slots:
  void Play() { status_ = QStringLiteral("Playing"); }
  void Pause() { status_ = QStringLiteral("Paused"); }
  void Stop() { status_ = QStringLiteral("Stopped"); }

 private:
  QString status_;
};

class FakeScreenSaver : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

 public slots:
  uint Inhibit(const QString&, const QString&) { return ++inhibitions_; }
  uint Inhibitions() const { return inhibitions_; }

 private:
  uint inhibitions_ = 0;
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  QDBusConnection bus = QDBusConnection::sessionBus();
  std::unique_ptr<QObject> object;
  QString service;
  QString path;
  if (args.size() == 4 && args[1] == QLatin1String("player")) {
    object = std::make_unique<FakePlayer>(args[3]);
    service = QStringLiteral("org.mpris.MediaPlayer2.") + args[2];
    path = QStringLiteral("/org/mpris/MediaPlayer2");
  } else if (args.size() == 3 && args[1] == QLatin1String("hung")) {
    // Takes the name, then never reads the bus again: every call to it waits for ever.
    if (!bus.registerService(QStringLiteral("org.mpris.MediaPlayer2.") + args[2])) return 1;
    QTextStream(stdout) << "ready" << Qt::endl;
    for (;;) pause();
  } else if (args.size() == 2 && args[1] == QLatin1String("screensaver")) {
    object = std::make_unique<FakeScreenSaver>();
    service = QStringLiteral("org.freedesktop.ScreenSaver");
    path = QStringLiteral("/org/freedesktop/ScreenSaver");
  } else {
    return 2;
  }
  if (!bus.registerObject(path, object.get(), QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties) ||
      !bus.registerService(service))
    return 1;
  QTextStream(stdout) << "ready" << Qt::endl;
  return app.exec();
}

#include "fake_session_service.moc"
