#pragma once

#include <QEventLoop>
#include <QTimer>
#include <optional>

#include "platform/audio_output.h"

namespace chimeron::test {

// Plays the opened sound once and waits for its end-of-play notice (generously: timing decides
// nothing); a play that never ends counts as a failure.
inline AudioOutput::Notice PlayToTheEnd(AudioOutput& audio) {
  QEventLoop loop;
  std::optional<AudioOutput::Notice> notice;
  audio.onNotice = [&](AudioOutput::Notice n) {
    notice = n;
    loop.quit();
  };
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  audio.Play();
  loop.exec();
  return notice.value_or(AudioOutput::Notice::Failure);
}

}  // namespace chimeron::test
