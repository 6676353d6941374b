#pragma once

#include <QLibrary>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <thread>

#include "platform/audio_module_abi.h"

namespace chimeron {

// The sound output of the audio module, loaded the first time a sound is opened or a warm-up is
// asked for: until then the program maps none of the sound libraries. A module that cannot be
// loaded is told once, by the first Open; after that nothing plays and nothing else fails.
class ModuleAudioOutput final : public QObject, public AudioOutput {
  Q_OBJECT

 public:
  // folders: where the module is looked for (ModuleFolders()).
  explicit ModuleAudioOutput(QStringList folders);
  ~ModuleAudioOutput() override;

  bool Open(const QString& path, QString& error) override;
  bool DeviceFailed() const override { return output_ && output_->DeviceFailed(); }
  // Lets the module open the file in the background; when no warm-up has loaded the module, loads
  // it in the background instead.
  void Prepare(const QString& path) override;
  void Play() override;
  void Close() override;
  std::uint32_t VolumeWord() const override { return volumeWord_; }
  void SetVolumeWord(std::uint32_t word) override;
  void Tone(int frequencyHz, int durationMs) override;
  // Loads the module on a thread of its own and starts the sound system, which stays started
  // until the sound that follows is closed, or for a while when none comes.
  void WarmUp() override;

  bool ModuleLoaded() const { return create_ != nullptr; }
  bool Warm() const { return warmHeld_; }

 private:
  void Load();
  void FinishLoading();
  AudioOutput* Output();
  void Cool();

  QStringList folders_;
  QLibrary library_;
  bool loadTried_ = false;
  QString loadError_;
  bool failureTold_ = false;
  audio_module::CreateFunction create_ = nullptr;
  audio_module::WarmFunction warm_ = nullptr;
  audio_module::CoolFunction cool_ = nullptr;
  std::unique_ptr<AudioOutput> output_;
  // Runs Load and the warm-up; the user-interface thread touches nothing of the module before
  // it has joined this thread.
  std::thread loader_;
  bool warmHeld_ = false;
  bool openedSinceWarm_ = false;
  std::uint32_t volumeWord_ = 0xFFFFFFFFu;
  QTimer coolTimer_;
};

}  // namespace chimeron
