#pragma once

#include "platform/media_players.h"

namespace chimeron {

// The session's MPRIS 2 players (org.mpris.MediaPlayer2.*).
class MprisPlayers final : public MediaPlayers {
 public:
  QStringList PausePlaying() override;
  void ResumeStillPaused(const QStringList& players) override;
};

}  // namespace chimeron
