#pragma once

#include <QStringList>
#include <cstdint>

#include "platform/audio_output.h"
#include "state/core.h"

namespace chimeron {

class MediaPlayers;

// The sound of an announcement: the kind's sound file at its volume, repeated until the window
// closes when wanted, or one beep; music players paused meanwhile.
class AnnouncementSound {
 public:
  AnnouncementSound(Core& core, AudioOutput& audio, MediaPlayers& players);

  // For a window just put on screen, before it paints: stops any other sound and lets the
  // output open the kind's sound file meanwhile, so that the sound starts the moment the window
  // is painted.
  void PrepareAnnouncementSound(AnnouncementKind kind);
  void StartAnnouncementSound(AnnouncementKind kind);
  // For a window closed before its sound began: lets go of the file opened for it.
  void DropPreparedSound();
  // What every alarm window does when it closes: stop the sound, restore the volume and, when
  // pausing is on, resume the players.
  void EndAnnouncementSound();
  void StopSound();
  void RestoreVolumes();
  void PauseWinamp();
  void ResumeWinamp();
  void MediaPlayerNotify(AudioOutput::Notice notice);
  // The options dialog's tries: a sound file at a level 0..100, started again at each end when
  // repeat is on; the beep that stands for the PC speaker, played as a tone on the sound output.
  void TestSoundFile(const QString& file, bool repeat, int level);
  void TestBeep();

  // The volume word of a level 0..100 (a larger stored level counts as 100), the same in both
  // channels.
  static std::uint32_t VolumeWord(int level);

  bool RepeatSound = false;
  std::uint32_t SavedWaveVolume = 0;
  bool WinampPausedByUs = false;

 private:
  struct Row {
    bool play;
    const QString& file;
    bool repeat;
    int volume;
  };
  Row RowFor(AnnouncementKind kind) const;
  // The kind's file when sound files are on and the row plays a regular file; otherwise empty.
  QString FileToPlay(AnnouncementKind kind) const;
  void PlayFile(const Row& row);
  void TellNoDevice(const QString& error);

  Core& core_;
  AudioOutput& audio_;
  MediaPlayers& players_;
  QStringList pausedPlayers_;
  bool prepared_ = false;
  bool noDeviceTold_ = false;
};

}  // namespace chimeron
