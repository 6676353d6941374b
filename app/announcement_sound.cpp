#include "app/announcement_sound.h"

#include <QFileInfo>
#include <cstdio>
#include <utility>

#include "platform/media_players.h"
#include "platform/user_messages.h"
#include "state/main_view.h"

namespace chimeron {
namespace {

constexpr int kBeepHz = 300;
constexpr int kBeepMs = 100;

bool IsPlayable(const QString& file) {
  // Anything but a regular file counts as missing: opening a pipe would wait for ever.
  return !file.isEmpty() && QFileInfo(file).isFile();
}

}  // namespace

AnnouncementSound::AnnouncementSound(Core& core, AudioOutput& audio, MediaPlayers& players)
    : core_(core), audio_(audio), players_(players) {
  audio_.onNotice = [this](AudioOutput::Notice notice) { MediaPlayerNotify(notice); };
}

std::uint32_t AnnouncementSound::VolumeWord(int level) {
  const std::uint32_t v = std::uint32_t(std::clamp(level, 0, 100)) * 655u;
  return v + v * 65536u;
}

AnnouncementSound::Row AnnouncementSound::RowFor(AnnouncementKind kind) const {
  const TSettings& s = core_.Settings;
  switch (kind) {
    case AnnouncementKind::Alarm:
      return {s.SoundPlay1, s.SoundFile1, s.SoundRepeat1, s.SoundVolume1};
    case AnnouncementKind::Before:
      return {s.SoundPlay2, s.SoundFile2, s.SoundRepeat2, s.SoundVolume2};
    case AnnouncementKind::After:
      return {s.SoundPlay3, s.SoundFile3, s.SoundRepeat3, s.SoundVolume3};
    case AnnouncementKind::None:
      break;
  }
  static const QString kNoFile;
  return {false, kNoFile, false, 0};
}

QString AnnouncementSound::FileToPlay(AnnouncementKind kind) const {
  if (core_.Settings.Sound != 1) return {};
  const Row row = RowFor(kind);
  return row.play && IsPlayable(row.file) ? row.file : QString();
}

void AnnouncementSound::PrepareAnnouncementSound(AnnouncementKind kind) {
  const QString file = FileToPlay(kind);
  if (file.isEmpty()) return;
  StopSound();
  audio_.Prepare(file);
  prepared_ = true;
}

void AnnouncementSound::DropPreparedSound() {
  if (std::exchange(prepared_, false)) audio_.Close();
}

void AnnouncementSound::StartAnnouncementSound(AnnouncementKind kind) {
  if (core_.Settings.PauseMedia) PauseWinamp();
  // A prepared file stopped the sound before it, and closing now would lose it.
  if (!std::exchange(prepared_, false)) StopSound();
  SavedWaveVolume = audio_.VolumeWord();
  if (core_.Settings.Sound == 1) {
    const Row row = RowFor(kind);
    if (row.play) PlayFile(row);
  } else if (core_.Settings.Sound == 2) {
    audio_.Tone(kBeepHz, kBeepMs);
  }
}

void AnnouncementSound::EndAnnouncementSound() {
  StopSound();
  RestoreVolumes();
  if (core_.Settings.PauseMedia) ResumeWinamp();
}

void AnnouncementSound::PlayFile(const Row& row) {
  audio_.SetVolumeWord(VolumeWord(row.volume));
  RepeatSound = row.repeat;
  if (!IsPlayable(row.file)) return;
  QString error;
  if (!audio_.Open(row.file, error)) {
    RepeatSound = false;
    if (audio_.DeviceFailed()) {
      TellNoDevice(error);
      return;
    }
    // An output that has told its failure once before opens nothing and says nothing more.
    if (!error.isEmpty()) core_.messages.Error(error);
    return;
  }
  audio_.Play();
}

void AnnouncementSound::TellNoDevice(const QString& error) {
  // A machine without a usable device stays without one for a while: the windows open silently,
  // and the user hears of it once a run rather than in a box over each of them.
  std::fprintf(stderr, "Chimeron: no sound device can be opened: %s\n", qPrintable(error));
  if (std::exchange(noDeviceTold_, true)) return;
  core_.view.TellInPassing(core_.texts.Messages.TitleInformation,
                           core_.texts.Messages.TextNoSoundDevice + QStringLiteral("\n") + error);
}

void AnnouncementSound::StopSound() {
  RepeatSound = false;
  audio_.Close();
}

void AnnouncementSound::MediaPlayerNotify(AudioOutput::Notice notice) {
  if (RepeatSound && notice == AudioOutput::Notice::Successful) audio_.Play();
}

void AnnouncementSound::TestSoundFile(const QString& file, bool repeat, int level) {
  StopSound();
  PlayFile({true, file, repeat, level});
}

void AnnouncementSound::TestBeep() {
  StopSound();
  audio_.Tone(kBeepHz, kBeepMs);
}

void AnnouncementSound::RestoreVolumes() { audio_.SetVolumeWord(SavedWaveVolume); }

void AnnouncementSound::PauseWinamp() {
  const QStringList paused = players_.PausePlaying();
  if (paused.isEmpty()) return;
  pausedPlayers_ = paused;
  WinampPausedByUs = true;
}

void AnnouncementSound::ResumeWinamp() {
  if (!WinampPausedByUs) return;
  WinampPausedByUs = false;
  players_.ResumeStillPaused(std::exchange(pausedPlayers_, {}));
}

}  // namespace chimeron
