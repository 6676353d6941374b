#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryFile>
#include <QWindow>
#include <utility>

#include "platform/private_folder.h"
#include "platform/window_attention.h"

namespace chimeron {
namespace {

const QString kKWin = QStringLiteral("org.kde.KWin");

// A KWin script that keeps the windows of this process with the served window's caption above
// others, loaded while that window lives. KWin reads the script's file after the call that runs
// it has returned, so the file stays as long too.
class KWinKeepAboveScript final : public QObject {
 public:
  KWinKeepAboveScript(QWindow& window, QDBusConnection bus) : QObject(&window), bus_(std::move(bus)) {
    // In the runtime folder, which the session empties at its end, should the program end
    // without closing the window.
    const QString folder = RuntimeFolder().path;
    if (folder.isEmpty()) return;
    file_.setFileTemplate(folder + QStringLiteral("/chimeron-keep-above-XXXXXX.js"));
    if (!file_.open()) return;
    const QByteArray caption = QJsonDocument(QJsonArray{window.title()}).toJson(QJsonDocument::Compact);
    file_.write("var pid = " + QByteArray::number(QCoreApplication::applicationPid()) + ", caption = " + caption +
                "[0];\n"
                "function keep(w) { if (w.pid == pid && w.caption == caption) w.keepAbove = true; }\n"
                "workspace.clientList().forEach(keep);\n"
                "workspace.clientAdded.connect(keep);\n");
    file_.close();
    name_ = QFileInfo(file_.fileName()).completeBaseName();
    // Asked without waiting: the alarm window opens whatever KWin does.
    auto* loaded = new QDBusPendingCallWatcher(
        bus_.asyncCall(Message(QStringLiteral("/Scripting"), QStringLiteral("org.kde.kwin.Scripting"),
                               QStringLiteral("loadScript"), {file_.fileName(), name_})),
        this);
    connect(loaded, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
      call->deleteLater();
      const QDBusPendingReply<int> id = *call;
      if (id.isError() || id.value() < 0) return;
      // KWin 5.27 puts the script at /<id>, later versions at /Scripting/Script<id>; the wrong
      // one is refused.
      for (const QString& path : {QStringLiteral("/%1"), QStringLiteral("/Scripting/Script%1")})
        bus_.asyncCall(Message(path.arg(id.value()), QStringLiteral("org.kde.kwin.Script"), QStringLiteral("run"), {}));
    });
  }

  ~KWinKeepAboveScript() override {
    if (!name_.isEmpty())
      bus_.asyncCall(Message(QStringLiteral("/Scripting"), QStringLiteral("org.kde.kwin.Scripting"),
                             QStringLiteral("unloadScript"), {name_}));
  }

 private:
  static QDBusMessage Message(const QString& path, const QString& interface, const QString& method,
                              const QVariantList& args) {
    QDBusMessage message = QDBusMessage::createMethodCall(kKWin, path, interface, method);
    message.setArguments(args);
    return message;
  }

  QDBusConnection bus_;
  QTemporaryFile file_;
  QString name_;
};

}  // namespace

void KeepAboveOthers(QWindow& window) {
  if (!(window.flags() & Qt::WindowStaysOnTopHint)) return;
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kKWin)) return;
  new KWinKeepAboveScript(window, bus);
}

}  // namespace chimeron
