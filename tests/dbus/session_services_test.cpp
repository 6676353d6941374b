// MPRIS players and the screen saver over a private session bus (the test runs under
// dbus-run-session), against fake_session_service processes.
#include <gtest/gtest.h>

#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QProcess>

#include "platform/dbus_screen_saver.h"
#include "platform/mpris_players.h"

namespace chimeron {
namespace {

const QString kFake = QStringLiteral(FAKE_SESSION_SERVICE);

class Service {
 public:
  explicit Service(const QStringList& args) {
    process_.start(kFake, args);
    // Generous: start-up speed decides nothing here.
    while (process_.waitForReadyRead(30000))
      if (process_.readAll().contains("ready")) return;
    ADD_FAILURE() << "the fake service did not start: " << args.join(' ').toStdString();
  }
  ~Service() {
    process_.kill();
    process_.waitForFinished();
  }

 private:
  QProcess process_;
};

QString Status(const QString& name) {
  QDBusInterface properties(QStringLiteral("org.mpris.MediaPlayer2.") + name, QStringLiteral("/org/mpris/MediaPlayer2"),
                            QStringLiteral("org.freedesktop.DBus.Properties"));
  const QDBusReply<QDBusVariant> reply = properties.call(QStringLiteral("Get"), QStringLiteral("org.mpris.MediaPlayer2.Player"),
                                                         QStringLiteral("PlaybackStatus"));
  return reply.value().variant().toString();
}

void UserPresses(const QString& name, const QString& method) {
  QDBusInterface(QStringLiteral("org.mpris.MediaPlayer2.") + name, QStringLiteral("/org/mpris/MediaPlayer2"),
                 QStringLiteral("org.mpris.MediaPlayer2.Player"))
      .call(method);
}

TEST(Mpris, PlayingPlayersArePausedAndResumedOthersLeftAlone) {
  Service music({"player", "music", "Playing"});
  Service radio({"player", "radio", "Playing"});
  Service video({"player", "video", "Paused"});
  MprisPlayers players;

  const QStringList paused = players.PausePlaying();
  EXPECT_EQ(paused.size(), 2);
  EXPECT_EQ(Status("music"), "Paused");
  EXPECT_EQ(Status("radio"), "Paused");
  EXPECT_EQ(Status("video"), "Paused");

  UserPresses("radio", "Play");  // started again by the user meanwhile
  UserPresses("radio", "Stop");  // and then stopped
  players.ResumeStillPaused(paused);
  EXPECT_EQ(Status("music"), "Playing");
  EXPECT_EQ(Status("radio"), "Stopped");
  EXPECT_EQ(Status("video"), "Paused");  // paused by the user before the alarm
}

TEST(Mpris, NoPlayersNothingToDo) {
  MprisPlayers players;
  EXPECT_TRUE(players.PausePlaying().isEmpty());
  players.ResumeStillPaused({QStringLiteral("org.mpris.MediaPlayer2.gone")});
}

TEST(Mpris, PlayerThatNeverAnswersHoldsNothingUp) {
  Service stuck({"hung", "stuck"});
  Service frozen({"hung", "frozen"});
  Service music({"player", "music", "Playing"});
  MprisPlayers players;
  QElapsedTimer elapsed;
  elapsed.start();
  const QStringList paused = players.PausePlaying();
  players.ResumeStillPaused(paused);
  // Only a hang comes near this bound: a proxy object waits 25 s for each silent player.
  EXPECT_LT(elapsed.elapsed(), 20000);
  EXPECT_EQ(paused, QStringList({"org.mpris.MediaPlayer2.music"}));
  EXPECT_EQ(Status("music"), "Playing");
}

TEST(ScreenSaver, InhibitedOnceForTheRun) {
  DBusScreenSaver withoutService;
  withoutService.InhibitForTheRun();  // no service on the bus: nothing, and no error

  Service screenSaver({"screensaver"});
  DBusScreenSaver inhibitor;
  inhibitor.InhibitForTheRun();
  inhibitor.InhibitForTheRun();
  QDBusInterface fake(QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
                      QStringLiteral("org.freedesktop.ScreenSaver"));
  const QDBusReply<uint> count = fake.call(QStringLiteral("Inhibitions"));
  EXPECT_EQ(count.value(), 1u);
}

}  // namespace
}  // namespace chimeron
