#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace chimeron {

// The sound output standing in for the media player: one file at a time, played once per Play,
// with a notice when a play ends; a volume word (low 16 bits left, high 16 bits right, each
// 0..65535); and a short tone for the speaker beep.
class AudioOutput {
 public:
  enum class Notice { Successful, Aborted, Failure };

  virtual ~AudioOutput() = default;
  // Opens the file for playing; false, with the decoder's error text, when it cannot.
  virtual bool Open(const QString& path, QString& error) = 0;
  // Whether the last Open failed for want of a sound device (none there, or none usable) rather
  // than for the file. Every Open tries the device again.
  virtual bool DeviceFailed() const { return false; }
  // The file is to be played in a moment: an output that can opens it ahead, in the background,
  // so that the Open of the same file that follows finds it ready and tells how it went.
  virtual void Prepare(const QString& path) { (void)path; }
  virtual void Play() = 0;
  // Stops playing and releases the device; a play it cuts short sends no notice.
  virtual void Close() = 0;
  virtual std::uint32_t VolumeWord() const = 0;
  virtual void SetVolumeWord(std::uint32_t word) = 0;
  virtual void Tone(int frequencyHz, int durationMs) = 0;
  // A play is expected within seconds: get ready in the background so that it starts without
  // delay. An output that is always ready does nothing.
  virtual void WarmUp() {}

  // Called on the user-interface thread when a play has ended.
  std::function<void(Notice)> onNotice;
};

}  // namespace chimeron
