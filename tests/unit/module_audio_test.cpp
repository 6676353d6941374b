// The audio module behind ModuleAudioOutput: loaded only when a sound is wanted, warmed ahead of
// an alarm, and a missing or broken module told once without failing anything else.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/announcement_sound.h"
#include "fakes.h"
#include "platform/module_audio_output.h"
#include "play_to_the_end.h"

namespace chimeron {
namespace {

using namespace test;

const QString kData = QStringLiteral(CHIMERON_TEST_DATA);
const QString kBuiltModuleFolder = QStringLiteral(CHIMERON_BUILT_MODULE_DIR);

TEST(ModuleAudio, NothingIsLoadedUntilASoundIsWantedThenTheModulePlays) {
  ASSERT_EQ(qgetenv("SDL_AUDIODRIVER"), "dummy");
  QTemporaryDir empty;
  ModuleAudioOutput audio({empty.path(), kBuiltModuleFolder});
  // What an announcement does before it opens a file: none of it needs the module.
  audio.Close();
  audio.SetVolumeWord(0x80008000u);
  EXPECT_EQ(audio.VolumeWord(), 0x80008000u);
  EXPECT_FALSE(audio.ModuleLoaded());

  QString error;
  ASSERT_TRUE(audio.Open(kData + QStringLiteral("/short.wav"), error)) << error.toStdString();
  EXPECT_TRUE(audio.ModuleLoaded());
  EXPECT_EQ(PlayToTheEnd(audio), AudioOutput::Notice::Successful);
  audio.Close();
}

TEST(ModuleAudio, WarmUpLoadsInTheBackgroundAndEndsWithTheSoundThatFollows) {
  ModuleAudioOutput audio({kBuiltModuleFolder});
  audio.WarmUp();
  // The window's preparation and then its play join the warm-up and find the sound system
  // started.
  audio.Prepare(kData + QStringLiteral("/short.mp3"));
  QString error;
  ASSERT_TRUE(audio.Open(kData + QStringLiteral("/short.mp3"), error)) << error.toStdString();
  EXPECT_TRUE(audio.Warm());
  EXPECT_EQ(PlayToTheEnd(audio), AudioOutput::Notice::Successful);
  audio.Close();
  EXPECT_FALSE(audio.Warm());
  // A second alarm warms the loaded module again, and the beep plays through it.
  audio.WarmUp();
  EXPECT_TRUE(audio.Warm());
  audio.Tone(300, 100);
  audio.Close();
  EXPECT_FALSE(audio.Warm());
}

TEST(ModuleAudio, PreparingWithoutAWarmUpLoadsTheModuleInTheBackground) {
  ModuleAudioOutput audio({kBuiltModuleFolder});
  const QString file = kData + QStringLiteral("/short.wav");
  audio.Prepare(file);
  QString error;
  ASSERT_TRUE(audio.Open(file, error)) << error.toStdString();
  EXPECT_TRUE(audio.Warm());
  EXPECT_EQ(PlayToTheEnd(audio), AudioOutput::Notice::Successful);
  audio.Close();
  EXPECT_FALSE(audio.Warm());
}

TEST(ModuleAudio, MissingOrBrokenModuleIsToldOnceAndNothingElseFails) {
  QTemporaryDir home;
  WriteFile(home.path() + "/broken/chimeron-audio.so", "not a shared object");
  const struct {
    QString folder;
    QString told;
  } cases[] = {{home.path() + "/nowhere", "is missing"}, {home.path() + "/broken", "cannot be loaded"}};
  for (const auto& c : cases) {
    ModuleAudioOutput audio({c.folder});
    audio.WarmUp();
    audio.Prepare(kData + QStringLiteral("/short.wav"));
    QString error;
    EXPECT_FALSE(audio.Open(kData + QStringLiteral("/short.wav"), error));
    EXPECT_TRUE(error.contains(c.told)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("chimeron-audio.so"))) << error.toStdString();
    error.clear();
    EXPECT_FALSE(audio.Open(kData + QStringLiteral("/short.wav"), error));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    audio.Play();
    audio.Tone(300, 100);
    audio.Close();
    EXPECT_FALSE(audio.Warm());
  }
}

// Announced twice with no module: one error box in all, and the windows stay silent.
TEST(ModuleAudio, AnnouncementsWithoutTheModuleShowOneErrorInAll) {
  CoreFixture fixture;
  const QString file = fixture.dir_.path() + "/chime.wav";
  WriteFile(file, "a file is there; the module that would play it is not");
  SetSetting(fixture.core, &TSettings::SoundFile1, file);
  SetSetting(fixture.core, &TSettings::SoundPlay1, true);
  ModuleAudioOutput audio({fixture.dir_.path() + "/nowhere"});
  FakePlayers players;
  AnnouncementSound sound(fixture.core, audio, players);
  for (int i = 0; i < 2; ++i) {
    sound.StartAnnouncementSound(AnnouncementKind::Alarm);
    sound.EndAnnouncementSound();
  }
  ASSERT_EQ(fixture.messages.log.size(), 1);
  EXPECT_TRUE(fixture.messages.log.front().contains("is missing")) << fixture.messages.log.front().toStdString();
}

}  // namespace
}  // namespace chimeron
