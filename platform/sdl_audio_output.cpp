#include "platform/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <numbers>
#include <utility>

namespace chimeron {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kWatchMs = 10;
// The mixer's buffer, 1,024 frames (23 ms). The mixer fills its first buffer as soon as the
// device opens; when that comes before the sound is started, the stream plays the buffer's
// silence first, and the sound comes up to one buffer after its stream opens: at most some 45 ms
// after the minute with four busy processes on two cores, most often within 12 ms. The mixer
// refills the server only once it has run dry, so a small buffer asks for an audio thread that
// wakes at once. 1,024 frames never ran dry with both cores busy, with realtime scheduling for the
// thread or without, nor without it with four busy processes on two cores; 512 frames crackled
// even on an idle machine.
constexpr int kMixerFrames = 1024;

int MixerVolume(std::uint32_t word) { return int((word & 0xFFFFu) * MIX_MAX_VOLUME / 0xFFFFu); }

}  // namespace

SdlAudioOutput::SdlAudioOutput() {
  watch_.setInterval(kWatchMs);
  connect(&watch_, &QTimer::timeout, this, &SdlAudioOutput::Watch);
}

SdlAudioOutput::~SdlAudioOutput() {
  musicPlaying_ = false;
  Close();
  if (deviceOpen_) {
    Mix_HaltChannel(-1);
    CloseDeviceWhenIdle();
  }
}

bool SdlAudioOutput::OpenDevice(QString& error) {
  if (deviceOpen_) return true;
  // The mixer's audio thread asks for realtime scheduling, which a desktop grants through
  // RealtimeKit, so that its buffer is refilled in time however busy the machine gets.
  // RealtimeKit caps the thread's CPU time between two waits, far above what mixing a buffer
  // takes.
  SDL_SetHint(SDL_HINT_THREAD_FORCE_REALTIME_TIME_CRITICAL, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kMixerFrames) != 0) {
    error = QString::fromUtf8(Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  deviceOpen_ = true;
  return true;
}

void SdlAudioOutput::CloseDeviceWhenIdle() {
  if (!deviceOpen_ || music_ || Mix_Playing(-1) > 0) return;
  if (tone_) {
    Mix_FreeChunk(tone_);
    tone_ = nullptr;
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen_ = false;
  watch_.stop();
}

void SdlAudioOutput::Prepare(const QString& path) {
  Close();
  // A tone still sounding keeps the device, and its watch runs on this thread: the file then
  // waits for Open.
  if (deviceOpen_) return;
  // With the device closed the watch is stopped, so the opener touches nothing this thread uses.
  prepared_ = Prepared{path, false, false, {}};
  opener_ = std::thread(
      [this] { prepared_->opened = OpenFile(prepared_->path, prepared_->error, prepared_->deviceFailed); });
}

void SdlAudioOutput::FinishPreparing() {
  if (opener_.joinable()) opener_.join();
}

bool SdlAudioOutput::Open(const QString& path, QString& error) {
  FinishPreparing();
  if (prepared_ && prepared_->path == path) {
    const Prepared prepared = *std::exchange(prepared_, std::nullopt);
    error = prepared.error;
    deviceFailed_ = prepared.deviceFailed;
    return prepared.opened;
  }
  Close();
  return OpenFile(path, error, deviceFailed_);
}

bool SdlAudioOutput::OpenFile(const QString& path, QString& error, bool& deviceFailed) {
  deviceFailed = !OpenDevice(error);
  if (deviceFailed) return false;
  music_ = Mix_LoadMUS(path.toUtf8().constData());
  if (!music_) {
    error = path + QStringLiteral("\n") + QString::fromUtf8(Mix_GetError());
    CloseDeviceWhenIdle();
    return false;
  }
  return true;
}

void SdlAudioOutput::Play() {
  FinishPreparing();
  if (!music_) return;
  Mix_VolumeMusic(MixerVolume(volumeWord_));
  if (Mix_PlayMusic(music_, 1) != 0) {
    if (onNotice) onNotice(Notice::Failure);
    return;
  }
  musicPlaying_ = true;
  watch_.start();
}

void SdlAudioOutput::Close() {
  FinishPreparing();
  prepared_.reset();
  musicPlaying_ = false;
  if (music_) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  CloseDeviceWhenIdle();
}

void SdlAudioOutput::SetVolumeWord(std::uint32_t word) {
  FinishPreparing();
  volumeWord_ = word;
  if (deviceOpen_) Mix_VolumeMusic(MixerVolume(word));
}

void SdlAudioOutput::Tone(int frequencyHz, int durationMs) {
  FinishPreparing();
  QString error;
  if (!OpenDevice(error)) return;
  const int frames = kRate * durationMs / 1000;
  toneSamples_.resize(std::size_t(frames) * kChannels);
  for (int i = 0; i < frames; ++i) {
    const double s = std::sin(2 * std::numbers::pi * frequencyHz * i / kRate);
    const auto v = std::int16_t(s * 0.6 * 32767);
    toneSamples_[std::size_t(i) * 2] = toneSamples_[std::size_t(i) * 2 + 1] = v;
  }
  if (tone_) Mix_FreeChunk(tone_);
  tone_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(toneSamples_.data()),
                            Uint32(toneSamples_.size() * sizeof(std::int16_t)));
  if (tone_) Mix_PlayChannel(-1, tone_, 0);
  watch_.start();
}

void SdlAudioOutput::Watch() {
  if (musicPlaying_ && !Mix_PlayingMusic()) {
    musicPlaying_ = false;
    if (onNotice) onNotice(Notice::Successful);
  }
  if (!musicPlaying_ && Mix_Playing(-1) == 0) {
    if (!music_) CloseDeviceWhenIdle();
    else watch_.stop();
  }
}

}  // namespace chimeron
