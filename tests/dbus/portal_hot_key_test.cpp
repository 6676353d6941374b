// The hot key through the desktop portal, against a stand-in portal on a private session bus.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "platform/portal_hot_key.h"

using namespace chimeron;

namespace {

// The stand-in portal, started and waited for; its output is read line by line.
class FakePortal {
 public:
  FakePortal() {
    process_.start(QStringLiteral(FAKE_PORTAL), {});
    EXPECT_TRUE(WaitForLine("ready"));
  }
  ~FakePortal() {
    process_.closeWriteChannel();
    process_.waitForFinished(5000);
  }
  // Events keep flowing while waiting: the key talks to the portal meanwhile.
  bool WaitForLine(const QByteArray& start) {
    return QTest::qWaitFor([&] {
      while (process_.canReadLine())
        if (const QByteArray line = process_.readLine().trimmed(); line.startsWith(start)) {
          lastLine = line;
          return true;
        }
      return false;
    }, 10000);
  }
  void Activate(const QByteArray& id) { process_.write("activate " + id + "\n"); }

  QByteArray lastLine;

 private:
  QProcess process_;
};

}  // namespace

TEST(PortalHotKey, NoPortalNoKey) { EXPECT_EQ(PortalHotKey::Bind(), nullptr); }

TEST(PortalHotKey, BindsCtrlF12AndReportsItsPresses) {
  FakePortal portal;
  const std::unique_ptr<PortalHotKey> key = PortalHotKey::Bind();
  ASSERT_NE(key, nullptr);
  QSignalSpy pressed(key.get(), &GlobalHotKey::pressed);
  ASSERT_TRUE(portal.WaitForLine("bound"));
  EXPECT_EQ(portal.lastLine, QByteArray("bound toggle-main-window=CTRL+F12"));
  portal.Activate("another-shortcut");
  portal.Activate("toggle-main-window");
  ASSERT_TRUE(pressed.wait(10000));
  EXPECT_EQ(pressed.count(), 1);
}
