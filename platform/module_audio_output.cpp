#include "platform/module_audio_output.h"

#include <chrono>

#include "platform/private_module.h"

namespace chimeron {
namespace {

// A warm-up not followed by a sound (the alarm was deleted or answered elsewhere) ends by itself.
constexpr std::chrono::minutes kWarmHeld{2};

}  // namespace

ModuleAudioOutput::ModuleAudioOutput(QStringList folders) : folders_(std::move(folders)) {
  coolTimer_.setSingleShot(true);
  coolTimer_.setInterval(kWarmHeld);
  connect(&coolTimer_, &QTimer::timeout, this, &ModuleAudioOutput::Cool);
}

ModuleAudioOutput::~ModuleAudioOutput() {
  FinishLoading();
  output_.reset();
  Cool();
  // The module stays mapped: code of it may still be on the stack of the mixer's threads.
}

void ModuleAudioOutput::Load() {
  loadTried_ = true;
  const QString why = LoadModule(library_, folders_, {audio_module::kFileName, QStringLiteral("audio")},
                                 {audio_module::kCreate, audio_module::kWarm, audio_module::kCool});
  if (!why.isEmpty()) {
    loadError_ = QStringLiteral("Chimeron cannot play sounds: %1.").arg(why);
    return;
  }
  warm_ = reinterpret_cast<audio_module::WarmFunction>(library_.resolve(audio_module::kWarm));
  cool_ = reinterpret_cast<audio_module::CoolFunction>(library_.resolve(audio_module::kCool));
  create_ = reinterpret_cast<audio_module::CreateFunction>(library_.resolve(audio_module::kCreate));
}

void ModuleAudioOutput::FinishLoading() {
  if (loader_.joinable()) loader_.join();
}

AudioOutput* ModuleAudioOutput::Output() {
  FinishLoading();
  if (!loadTried_) Load();
  if (!output_ && create_) {
    output_.reset(create_());
    output_->onNotice = [this](Notice notice) {
      if (onNotice) onNotice(notice);
    };
    output_->SetVolumeWord(volumeWord_);
  }
  return output_.get();
}

bool ModuleAudioOutput::Open(const QString& path, QString& error) {
  AudioOutput* output = Output();
  if (!output) {
    if (!std::exchange(failureTold_, true)) error = loadError_;
    return false;
  }
  openedSinceWarm_ = true;
  return output->Open(path, error);
}

void ModuleAudioOutput::Prepare(const QString& path) {
  // No warm-up came first: the module loads in the background while the window is built, and the
  // Open that follows opens the file.
  if (!loadTried_ && !loader_.joinable()) {
    WarmUp();
    return;
  }
  AudioOutput* output = Output();
  // Without the module, the Open that follows tells why.
  if (!output) return;
  openedSinceWarm_ = true;
  // From here the Close that follows ends the warm-up; the timer must not end it while the
  // module opens the file in the background.
  coolTimer_.stop();
  output->Prepare(path);
}

void ModuleAudioOutput::Play() {
  if (output_) output_->Play();
}

void ModuleAudioOutput::Close() {
  // Nothing was ever opened when the module is not there yet: closing loads nothing.
  if (!output_) return;
  output_->Close();
  if (openedSinceWarm_) Cool();
}

void ModuleAudioOutput::SetVolumeWord(std::uint32_t word) {
  volumeWord_ = word;
  if (output_) output_->SetVolumeWord(word);
}

void ModuleAudioOutput::Tone(int frequencyHz, int durationMs) {
  AudioOutput* output = Output();
  if (!output) return;
  openedSinceWarm_ = true;
  output->Tone(frequencyHz, durationMs);
}

void ModuleAudioOutput::WarmUp() {
  if (loader_.joinable() || warmHeld_) return;
  openedSinceWarm_ = false;
  coolTimer_.start();
  if (loadTried_) {
    // Loaded before: only the sound system is started again, here, since the mixer's own
    // calls run on this thread.
    warmHeld_ = create_ && warm_();
    return;
  }
  loader_ = std::thread([this] {
    Load();
    warmHeld_ = create_ && warm_();
  });
}

void ModuleAudioOutput::Cool() {
  FinishLoading();
  coolTimer_.stop();
  if (!std::exchange(warmHeld_, false)) return;
  cool_();
}

}  // namespace chimeron
