// Real playback through SDL2_mixer on SDL's dummy driver (no sound card needed).
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/sdl_audio_output.h"
#include "play_to_the_end.h"

namespace chimeron {
namespace {

const QString kData = QStringLiteral(CHIMERON_TEST_DATA);

// The frames the mixer's audio thread mixes at once while the device is open (the device's
// buffer), seen from inside its first mixing pass.
int MixedFrames(SdlAudioOutput& audio, const QString& path) {
  QString error;
  EXPECT_TRUE(audio.Open(path, error)) << error.toStdString();
  std::atomic<int> bytes{0};
  Mix_SetPostMix(
      [](void* data, Uint8*, int len) {
        auto* seen = static_cast<std::atomic<int>*>(data);
        if (!*seen) *seen = len;
      },
      &bytes);
  // The device plays from the moment it opens; waited for generously, timing decides nothing.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!bytes && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  Mix_SetPostMix(nullptr, nullptr);
  audio.Close();
  EXPECT_NE(bytes, 0) << "the mixer never mixed";
  return bytes / int(2 * sizeof(std::int16_t));
}

// Plays the file once to its end.
AudioOutput::Notice PlayToTheEnd(SdlAudioOutput& audio, const QString& path) {
  QString error;
  EXPECT_TRUE(audio.Open(path, error)) << error.toStdString();
  return test::PlayToTheEnd(audio);
}

TEST(SdlAudio, ShortWavAndMp3PlayToTheirEnd) {
  ASSERT_EQ(qgetenv("SDL_AUDIODRIVER"), "dummy");
  SdlAudioOutput audio;
  for (const char* name : {"short.wav", "short.mp3"})
    EXPECT_EQ(PlayToTheEnd(audio, kData + u'/' + QLatin1String(name)), AudioOutput::Notice::Successful) << name;
  // And again after a play has ended: the file plays from its start.
  EXPECT_EQ(PlayToTheEnd(audio, kData + QStringLiteral("/short.wav")), AudioOutput::Notice::Successful);
  audio.Close();
}

TEST(SdlAudio, ShippedSoundsPlayMidiIncluded) {
  SdlAudioOutput audio;
  const QString sounds = QStringLiteral(CHIMERON_SOUNDS);
  for (const char* name : {"Wood Steps.mid", "Soft Bell.wav"})
    EXPECT_EQ(PlayToTheEnd(audio, sounds + u'/' + QLatin1String(name)), AudioOutput::Notice::Successful) << name;
  QString error;
  EXPECT_TRUE(audio.Open(sounds + QStringLiteral("/Morning Glass.mp3"), error)) << error.toStdString();
  audio.Close();
}

TEST(SdlAudio, UnreadableFileGivesTheDecodersError) {
  SdlAudioOutput audio;
  QString error;
  EXPECT_FALSE(audio.Open(kData + QStringLiteral("/../unit/CMakeLists.txt"), error));
  EXPECT_TRUE(error.contains(QStringLiteral("CMakeLists.txt"))) << error.toStdString();
  EXPECT_GT(error.size(), QStringLiteral("CMakeLists.txt").size() + 10);
}

// A driver that cannot be opened is told apart from a bad file, whether the file was opened
// at once or prepared in the background; each Open tries the device again.
TEST(SdlAudio, MissingDeviceIsToldApartAndTriedAgain) {
  const QString wav = kData + QStringLiteral("/short.wav");
  SdlAudioOutput audio;
  QString error;
  qputenv("SDL_AUDIODRIVER", "no-such-driver");
  EXPECT_FALSE(audio.Open(wav, error));
  EXPECT_TRUE(audio.DeviceFailed());
  EXPECT_FALSE(error.isEmpty());
  error.clear();
  audio.Prepare(wav);
  EXPECT_FALSE(audio.Open(wav, error));
  EXPECT_TRUE(audio.DeviceFailed());
  EXPECT_FALSE(error.isEmpty());

  qputenv("SDL_AUDIODRIVER", "dummy");
  EXPECT_EQ(PlayToTheEnd(audio, wav), AudioOutput::Notice::Successful);
  EXPECT_FALSE(audio.DeviceFailed());
  EXPECT_FALSE(audio.Open(kData + QStringLiteral("/../unit/CMakeLists.txt"), error));
  EXPECT_FALSE(audio.DeviceFailed());
}

// A file prepared in the background: the Open of the same file takes what the background
// found, good or bad; any other call waits for it, and another file is opened as before.
TEST(SdlAudio, PreparedFileIsWhatTheFollowingOpenFinds) {
  const QString wav = kData + QStringLiteral("/short.wav");
  const QString mp3 = kData + QStringLiteral("/short.mp3");
  const QString unreadable = kData + QStringLiteral("/../unit/CMakeLists.txt");
  SdlAudioOutput audio;
  QString error;

  audio.Prepare(wav);
  EXPECT_EQ(PlayToTheEnd(audio, wav), AudioOutput::Notice::Successful);

  audio.Prepare(unreadable);
  EXPECT_FALSE(audio.Open(unreadable, error));
  EXPECT_TRUE(error.contains(QStringLiteral("CMakeLists.txt"))) << error.toStdString();

  audio.Prepare(wav);
  EXPECT_EQ(PlayToTheEnd(audio, mp3), AudioOutput::Notice::Successful);

  // Closed unplayed, and prepared again while the beep still sounds (the file then opens at Open).
  audio.Prepare(wav);
  audio.Close();
  audio.Tone(300, 100);
  audio.Prepare(mp3);
  EXPECT_EQ(PlayToTheEnd(audio, mp3), AudioOutput::Notice::Successful);

  // Prepared and never opened: the output ends cleanly.
  audio.Prepare(wav);
}

// The mixer's buffer is small enough for the sound to come within some 40 ms of the minute, and
// its audio thread asks for realtime scheduling, which the desktop grants through RealtimeKit, so
// that the buffer is refilled in time on a busy machine.
TEST(SdlAudio, TheMixerHasASmallBufferAndAsksForRealtimeScheduling) {
  ASSERT_FALSE(qEnvironmentVariableIsSet("SDL_THREAD_FORCE_REALTIME_TIME_CRITICAL"));
  SdlAudioOutput audio;
  EXPECT_EQ(MixedFrames(audio, kData + QStringLiteral("/short.wav")), 1024);
  EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_THREAD_FORCE_REALTIME_TIME_CRITICAL, SDL_FALSE));
}

TEST(SdlAudio, VolumeWordIsKeptAndToneEnds) {
  SdlAudioOutput audio;
  audio.SetVolumeWord(0x80008000u);
  EXPECT_EQ(audio.VolumeWord(), 0x80008000u);
  audio.Tone(300, 100);
  QEventLoop loop;
  QTimer::singleShot(400, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace
}  // namespace chimeron
