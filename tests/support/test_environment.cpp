#include "test_environment.h"

#include <QDir>
#include <QFile>
#include <ctime>

namespace chimeron::test {

void IsolateTestEnvironment(const QTemporaryDir& home) {
  const QByteArray root = home.path().toUtf8();
  qputenv("HOME", root);
  qputenv("XDG_CONFIG_HOME", root + "/config");
  qputenv("XDG_DATA_HOME", root + "/data");
  qputenv("XDG_RUNTIME_DIR", root + "/runtime");
  QDir().mkpath(home.path() + QStringLiteral("/runtime"));
  QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("SDL_AUDIODRIVER", "dummy");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Not the Wayland session the tests may be started from: the hot key would be asked of its portal.
  qputenv("XDG_SESSION_TYPE", "x11");
  qunsetenv("WAYLAND_DISPLAY");
  qputenv("TZ", "Europe/Berlin");
  tzset();
}

}  // namespace chimeron::test
