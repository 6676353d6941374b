/*
 * Checks what reaches the audio output and the media players when an announcement opens and
 * closes, with fakes that record calls instead of making sound. The fixture points all three
 * settings rows at one existing file; Start opens an announcement and Close runs the closing steps
 * in their order. Finish plays the part of the output reporting the end of a play, which is what
 * drives the repeat. Sound and players share no state in these checks beyond the AnnouncementSound
 * object that handles both.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

#include "app/announcement_sound.h"
#include "fakes.h"

namespace chimeron {
namespace {

using namespace test;

class Sound : public ::testing::Test, public CoreFixture {
 protected:
  void SetUp() override {
    file = dir_.path() + "/chime.mp3";
    WriteFile(file, "not really an mp3; the recording output does not care");
    core.UpdateSettings([this](TSettings& s) {
      s.SoundFile1 = s.SoundFile2 = s.SoundFile3 = file;
      s.SoundPlay1 = s.SoundPlay2 = s.SoundPlay3 = true;
    });
    // One player is running and one is already paused, so the tests can tell a player paused by
    // the announcement from one the user paused.
    players.players = {{"org.mpris.MediaPlayer2.music", "Playing"}, {"org.mpris.MediaPlayer2.video", "Paused"}};
  }
  void Start(AnnouncementKind kind) {
    // Each expectation then covers a single announcement. The volume and the players' states are
    // not reset and carry over.
    audio.calls.clear();
    sound.StartAnnouncementSound(kind);
  }
  // The sound stops before the volume comes back; the other way round, the rest of the chime would
  // be heard at the restored level. The setting is read at closing time.
  void Close() {
    sound.StopSound();
    sound.RestoreVolumes();
    if (core.Settings.PauseMedia) sound.ResumeWinamp();
  }

  QString file;
  RecordingAudio audio;
  FakePlayers players;
  // Must stay below the two fakes: members are built in the order of declaration and destroyed in
  // reverse, so the fakes exist for as long as this object does.
  AnnouncementSound sound{core, audio, players};
};

TEST_F(Sound, RepeatsUntilTheWindowClosesThenRestoresTheVolume) {
  const std::uint32_t before = audio.volume;
  Start(AnnouncementKind::Alarm);
  EXPECT_EQ(audio.calls, QStringList({"close", "volume 65500", "open " + file, "play"}));
  EXPECT_EQ(audio.volume, 65500u + 65500u * 65536u);  // stored 1000 counts as full scale
  audio.Finish();
  audio.Finish();
  // One play at the start and one for each of the two finishes make 3.
  EXPECT_EQ(audio.calls.count("play"), 3);
  audio.Finish(AudioOutput::Notice::Failure);  // only a play that ran to its end repeats
  EXPECT_EQ(audio.calls.count("play"), 3);
  Close();
  // A finish notice may still arrive after the window has closed, and it must not start the sound
  // again.
  audio.Finish();
  EXPECT_EQ(audio.calls.count("play"), 3);
  EXPECT_EQ(audio.volume, before);
}

TEST_F(Sound, WithoutRepeatItPlaysOnce) {
  SetSetting(core, &TSettings::SoundRepeat3, false);
  Start(AnnouncementKind::After);
  audio.Finish();
  EXPECT_EQ(audio.calls.count("play"), 1);
}

TEST_F(Sound, EachKindHasItsOwnRow) {
  // Row 1 serves the alarm and row 2 the reminder before it; row 3, used in the test above, serves
  // the reminder after. Giving rows 1 and 2 different volumes shows a mix-up.
  SetSetting(core, &TSettings::SoundPlay2, false);
  SetSetting(core, &TSettings::SoundVolume2, 10);
  SetSetting(core, &TSettings::SoundVolume1, 50);
  Start(AnnouncementKind::Before);
  EXPECT_EQ(audio.calls, QStringList({"close"}));  // the before-reminder is silent
  Start(AnnouncementKind::Alarm);
  EXPECT_TRUE(audio.calls.contains("volume 32750"));
  // 50 percent of 65500 is 32750, placed in both the low and the high 16 bits of the word. A
  // stored 1000 is treated as 100.
  EXPECT_EQ(AnnouncementSound::VolumeWord(50), 32750u + 32750u * 65536u);
  EXPECT_EQ(AnnouncementSound::VolumeWord(1000), AnnouncementSound::VolumeWord(100));
}

TEST_F(Sound, BeepModePlaysOneToneAndNoFile) {
  SetSetting(core, &TSettings::Sound, 2);
  Start(AnnouncementKind::Alarm);
  // The sound file is still set, so the missing "open" shows that the mode alone decides. Mode 2
  // gives the tone, mode 0 nothing beyond the closing call.
  EXPECT_EQ(audio.calls, QStringList({"close", "tone 300 100"}));
  SetSetting(core, &TSettings::Sound, 0);
  Start(AnnouncementKind::Alarm);
  EXPECT_EQ(audio.calls, QStringList({"close"}));
}

TEST_F(Sound, MissingFilePlaysNothingQuietly) {
  SetSetting(core, &TSettings::SoundFile1, dir_.path() + "/gone.mp3");
  Start(AnnouncementKind::Alarm);
  // The volume is set before the file is looked for, which is why it is recorded although no
  // "open" follows.
  EXPECT_EQ(audio.calls, QStringList({"close", "volume 65500"}));
  EXPECT_TRUE(messages.log.isEmpty());
}

TEST_F(Sound, FileThatCannotBeOpenedIsReportedAndTheWindowStaysSilent) {
  audio.openError = "chime.mp3\nUnrecognized audio format";
  Start(AnnouncementKind::Alarm);
  EXPECT_EQ(messages.log, QStringList({"error: chime.mp3\nUnrecognized audio format"}));
  EXPECT_FALSE(audio.calls.contains("play"));
  // No play ever began, so a finish notice has nothing to repeat.
  audio.Finish();
  EXPECT_FALSE(audio.calls.contains("play"));
}

// Without a usable device each alarm window opens silently and tries the device again; the
// user hears of it once, in passing, and never through a box to click away.
TEST_F(Sound, MissingSoundDeviceIsToldOnceAndTriedAgainForEachAlarm) {
  audio.openError = "ALSA: Couldn't open audio device: No such file or directory";
  // This flag separates a missing device from a bad file. With the error text alone, the failure
  // would be reported as an error message, as in the test above.
  audio.deviceFailed = true;
  int opens = 0;
  for (const AnnouncementKind kind : {AnnouncementKind::Alarm, AnnouncementKind::Before, AnnouncementKind::After}) {
    Start(kind);
    // Start empties the record each time, so the opens are added up round by round: one for each
    // of the three kinds.
    opens += int(audio.calls.count("open " + file));
    EXPECT_FALSE(audio.calls.contains("play"));
    Close();
  }
  EXPECT_EQ(opens, 3);
  EXPECT_TRUE(messages.log.isEmpty()) << messages.log.join(" | ").toStdString();
  ASSERT_EQ(view.toldInPassing.size(), 1);
  EXPECT_TRUE(view.toldInPassing[0].startsWith("Information: No sound device can be opened"));
  EXPECT_TRUE(view.toldInPassing[0].endsWith("\nALSA: Couldn't open audio device: No such file or directory"));

  // A device plugged in later is used by the next alarm.
  audio.openError.clear();
  Start(AnnouncementKind::Alarm);
  EXPECT_EQ(audio.calls.count("play"), 1);
}

TEST_F(Sound, PlayingPlayersArePausedAndResumed) {
  Start(AnnouncementKind::Alarm);
  EXPECT_EQ(players.players[0].second, "Paused");
  EXPECT_TRUE(sound.WinampPausedByUs);
  Close();
  EXPECT_EQ(players.players[0].second, "Playing");
  EXPECT_EQ(players.players[1].second, "Paused");  // paused by the user before: left paused
  EXPECT_FALSE(sound.WinampPausedByUs);
}

TEST_F(Sound, PlayerTheUserStoppedMeanwhileIsLeftAlone) {
  Start(AnnouncementKind::Alarm);
  // Resuming has to look at the player's present state. Going by what was paused at the start
  // would set a player going that the user has since stopped.
  players.players[0].second = "Stopped";
  Close();
  EXPECT_EQ(players.players[0].second, "Stopped");
}

TEST_F(Sound, PlayersAreLeftAloneWhenPausingIsOff) {
  SetSetting(core, &TSettings::PauseMedia, false);
  Start(AnnouncementKind::Alarm);
  Close();
  EXPECT_EQ(players.players[0].second, "Playing");
  EXPECT_FALSE(sound.WinampPausedByUs);
}

TEST_F(Sound, PipeOrFolderAsSoundFileCountsAsMissing) {
  const QString pipe = dir_.path() + "/pipe.mp3";
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  for (const QString& notAFile : {pipe, dir_.path()}) {
    SetSetting(core, &TSettings::SoundFile1, notAFile);
    Start(AnnouncementKind::Alarm);
    // The calls are the same as for a file that does not exist: no open and no message. Opening
    // the pipe could block until something wrote to it.
    EXPECT_EQ(audio.calls, QStringList({"close", "volume 65500"})) << notAFile.toStdString();
    EXPECT_TRUE(messages.log.isEmpty());
  }
}

}  // namespace
}  // namespace chimeron
