#pragma once

#include <QStringList>

namespace chimeron {

// The user's music players, paused while an alarm sounds.
class MediaPlayers {
 public:
  virtual ~MediaPlayers() = default;
  // Pauses every player that is playing; returns the ones it paused.
  virtual QStringList PausePlaying() = 0;
  // Plays again each of the given players that is still paused; one the user has stopped or
  // started again meanwhile is left alone.
  virtual void ResumeStillPaused(const QStringList& players) = 0;
};

}  // namespace chimeron
