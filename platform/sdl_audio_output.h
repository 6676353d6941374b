#pragma once

#include <QObject>
#include <QTimer>
#include <optional>
#include <thread>
#include <vector>

#include "platform/audio_output.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace chimeron {

// Sound through SDL2_mixer: .wav, .mp3 and .mid files as music, the beep as a synthesised tone.
// The audio device is open only while something plays, so an idle program holds no audio stream.
class SdlAudioOutput final : public QObject, public AudioOutput {
  Q_OBJECT

 public:
  SdlAudioOutput();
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

 private:
  struct Prepared {
    QString path;
    bool opened = false;
    bool deviceFailed = false;
    QString error;
  };

  bool OpenDevice(QString& error);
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
};

}  // namespace chimeron
