#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryFile>
#include <QWindow>

#include "platform/window_attention.h"

namespace chimeron {
namespace {

const QString kKWin = QStringLiteral("org.kde.KWin");

// A KWin script that keeps the windows of this process with the given caption above others,
// loaded while the window it serves lives. KWin reads the script's file after the call that
// runs it has returned, so the file stays until then too.
class KWinKeepAboveScript final : public QObject {
 public:
  KWinKeepAboveScript(QWindow& window, QDBusConnection bus) : QObject(&window), bus_(std::move(bus)) {
    file_.setFileTemplate(QDir::tempPath() + QStringLiteral("/chimeron-keep-above-XXXXXX.js"));
    if (!file_.open()) return;
    const QByteArray caption = QJsonDocument(QJsonArray{window.title()}).toJson(QJsonDocument::Compact);
    file_.write("var pid = " + QByteArray::number(QCoreApplication::applicationPid()) + ", caption = " + caption +
                "[0];\n"
                "function keep(w) { if (w.pid == pid && w.caption == caption) w.keepAbove = true; }\n"
                "workspace.clientList().forEach(keep);\n"
                "workspace.clientAdded.connect(keep);\n");
    file_.close();
    name_ = QFileInfo(file_.fileName()).completeBaseName();
    const QDBusReply<int> id = Call(QStringLiteral("/Scripting"), QStringLiteral("org.kde.kwin.Scripting"),
                                    QStringLiteral("loadScript"), {file_.fileName(), name_});
    if (!id.isValid() || id.value() < 0) return;
    // KWin 5.27 puts the script at /<id>; later ones at /Scripting/Script<id>.
    for (const QString& path : {QStringLiteral("/%1"), QStringLiteral("/Scripting/Script%1")})
      if (Call(path.arg(id.value()), QStringLiteral("org.kde.kwin.Script"), QStringLiteral("run"), {}).type() ==
          QDBusMessage::ReplyMessage)
        return;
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
  QDBusMessage Call(const QString& path, const QString& interface, const QString& method, const QVariantList& args) {
    return bus_.call(Message(path, interface, method, args));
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
