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
  explicit FakePortal(const QStringList& arguments = {}) {
    process_.start(QStringLiteral(FAKE_PORTAL), arguments);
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
  void Change(const QByteArray& trigger) { process_.write("change " + trigger + "\n"); }

  QByteArray lastLine;

 private:
  QProcess process_;
};

}  // namespace

// On this bus no portal runs and none can be started.
TEST(PortalHotKey, NoPortalIsToldAsNoKeyBound) {
  const std::unique_ptr<PortalHotKey> key = PortalHotKey::Bind();
  ASSERT_NE(key, nullptr);
  QSignalSpy unbound(key.get(), &GlobalHotKey::unbound);
  ASSERT_TRUE(unbound.wait(10000));
  EXPECT_FALSE(key->Bound());
}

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
  EXPECT_TRUE(key->Bound());
}

// A desktop that binds no key at once (KDE leaves it to the user) is heard, and so are the
// user's later changes in the desktop's settings.
TEST(PortalHotKey, BindingsWithoutAKeyAreToldAndLaterChangesFollowed) {
  FakePortal portal({QStringLiteral("--bind-nothing")});
  const std::unique_ptr<PortalHotKey> key = PortalHotKey::Bind();
  ASSERT_NE(key, nullptr);
  QSignalSpy unbound(key.get(), &GlobalHotKey::unbound);
  ASSERT_TRUE(unbound.wait(10000));
  EXPECT_FALSE(key->Bound());
  portal.Change("Meta+C");
  ASSERT_TRUE(QTest::qWaitFor([&] { return key->Bound(); }, 10000));
  EXPECT_EQ(unbound.count(), 1);
  portal.Change("");
  ASSERT_TRUE(unbound.wait(10000));
  EXPECT_FALSE(key->Bound());
}

// The portal is not running yet: the bus starts it for the first call, as a desktop session
// starts xdg-desktop-portal. Run on a bus whose service folder names the stand-in.
TEST(PortalHotKeyActivation, PortalStartedByTheBusBindsTheKey) {
  const std::unique_ptr<PortalHotKey> key = PortalHotKey::Bind();
  ASSERT_NE(key, nullptr);
  QSignalSpy pressed(key.get(), &GlobalHotKey::pressed);
  QSignalSpy unbound(key.get(), &GlobalHotKey::unbound);
  ASSERT_TRUE(pressed.wait(20000));
  EXPECT_TRUE(key->Bound());
  EXPECT_EQ(unbound.count(), 0);
}
