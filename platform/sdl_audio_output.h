#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "platform/audio_output.h"
#include "platform/audio_thread_realtime.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace chimeron {

// Sound through SDL2_mixer: .wav, .mp3 and .mid files as music, the beep as a synthesised tone.
// The audio device is open only while something plays, so an idle program holds no audio stream.
// Its buffer is the small one only where the mixer's audio thread gets realtime scheduling, which
// the warm-up before a play asks about.
class SdlAudioOutput final : public QObject, public AudioOutput {
  Q_OBJECT

 public:
  // Answers whether the mixer's audio thread would get realtime scheduling now; called on a
  // thread of the output's own.
  using RealtimeProbe = std::function<bool()>;

  explicit SdlAudioOutput(RealtimeProbe realtimeProbe = AudioThreadGetsRealtime);
  ~SdlAudioOutput() override;

  bool Open(const QString& path, QString& error) override;
  bool DeviceFailed() const override { return deviceFailed_; }
  // Opens the device and the file on a thread of its own; every other call waits for it first.
  void Prepare(const QString& path) override;
  void Play() override;
  void Close() override;
  std::uint32_t VolumeWord() const override { return volumeWord_; }
  void SetVolumeWord(std::uint32_t word) override;
  void Tone(int frequencyHz, int durationMs) override;
  // Asks in the background whether the audio thread gets realtime scheduling, for the device the
  // play that follows opens.
  void WarmUp() override;

 private:
  struct Prepared {
    QString path;
    bool opened = false;
    bool deviceFailed = false;
    QString error;
  };

  bool OpenDevice(QString& error);
  int MixerFrames();
  bool OpenFile(const QString& path, QString& error, bool& deviceFailed);
  void FinishPreparing();
  void CloseDeviceWhenIdle();
  void Watch();

  _Mix_Music* music_ = nullptr;
  Mix_Chunk* tone_ = nullptr;
  std::vector<std::int16_t> toneSamples_;
  bool deviceOpen_ = false;
  bool deviceFailed_ = false;
  bool musicPlaying_ = false;
  std::uint32_t volumeWord_ = 0xFFFFFFFFu;
  // While something plays, the end of play is looked for on the user-interface thread; the
  // mixer's own finished hook runs on its audio thread and carries no context.
  QTimer watch_;
  std::optional<Prepared> prepared_;
  std::thread opener_;
  RealtimeProbe realtimeProbe_;
  // The question the last warm-up asked, until an opening of the device takes its answer;
  // realtimeGranted_ keeps the last answer taken (before any: not granted).
  std::future<bool> realtimeAnswer_;
  bool realtimeGranted_ = false;
};

}  // namespace chimeron
