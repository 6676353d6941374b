/*
 * Hands a path or address to the desktop's opener and reports failure from the event loop. A
 * started xdg-open is followed by a process object that deletes itself when it ends or cannot
 * start; without xdg-open, Qt's launcher gives its answer directly.
 */
#include "platform/desktop_shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace chimeron {
namespace {

void TellLater(std::function<void()> cannotOpen) {
  if (cannotOpen) QTimer::singleShot(0, std::move(cannotOpen));
}

}  // namespace

void DesktopShell::Open(const QString& pathOrUrl, std::function<void()> cannotOpen) {
  // An existing file wins over an address, so a file named a:b is not read as a URL with scheme a.
  const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl) : QUrl(pathOrUrl);
  const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (xdgOpen.isEmpty()) {
    if (!QDesktopServices::openUrl(url)) TellLater(std::move(cannotOpen));
    return;
  }
  // xdg-open may wait for the program it starts, so it is watched, never waited for.
  auto* opener = new QProcess;
  opener->setProcessChannelMode(QProcess::ForwardedChannels);
  QObject::connect(opener, &QProcess::finished, opener,
                   [opener, cannotOpen](int exitCode, QProcess::ExitStatus status) {
                     if (status != QProcess::NormalExit || exitCode != 0) TellLater(cannotOpen);
                     opener->deleteLater();
                   });
  // A process that fails to start never emits finished, so it is reported and deleted here.
  // Finished follows a crash, and handling that here as well would report it twice.
  QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, cannotOpen](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    TellLater(cannotOpen);
    opener->deleteLater();
  });
  opener->start(xdgOpen, {QString::fromUtf8(url.toEncoded())});
}

}  // namespace chimeron
