// sound_onsets: reads raw signed 16-bit mono samples at 44100 Hz from stdin (parec of a sink's
// monitor) and prints the wall-clock time (seconds since the epoch, with microseconds) of each
// sound that starts after at least a second of silence, one line per sound. The time is that of
// the first audible sample: the samples read after it in the same block are taken off.
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kRate = 44100;
constexpr int kAudible = 8;
constexpr std::chrono::seconds kSilenceBefore{1};

}  // namespace

int main() {
  std::array<std::int16_t, 512> block{};
  std::chrono::system_clock::time_point lastSound{};
  for (;;) {
    auto* bytes = reinterpret_cast<char*>(block.data());
    ssize_t got = read(STDIN_FILENO, bytes, sizeof block);
    if (got <= 0) return 0;
    // A pipe may cut a sample in two.
    if (got % 2 && read(STDIN_FILENO, bytes + got, 1) == 1) ++got;
    const auto now = std::chrono::system_clock::now();
    const auto samples = std::size_t(got) / sizeof(std::int16_t);
    std::size_t first = 0;
    while (first < samples && std::abs(block[first]) <= kAudible) ++first;
    if (first == samples) continue;
    if (now - lastSound > kSilenceBefore) {
      const double seconds = std::chrono::duration<double>(now.time_since_epoch()).count() - double(samples - first) / kRate;
      std::printf("%.6f\n", seconds);
      std::fflush(stdout);
    }
    lastSound = now;
  }
}
