/*
 * Computes a file's checksum block by block with a table of 256 entries built at compile time, so
 * memory use stays the same however large the file is.
 */
#include "app/file_crc32.h"

#include <QFile>
#include <array>

namespace chimeron {
namespace {

constexpr qint64 kBlockSize = 32768;
constexpr std::uint32_t kReflectedPolynomial = 0xEDB88320u;

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? kReflectedPolynomial ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// Neither starts nor finishes the checksum: the result of one block is passed in for the next, and
// FileCrc32 does the inversions.
std::uint32_t UpdateCrc(std::uint32_t crc, const char* bytes, qint64 count) {
  for (qint64 i = 0; i < count; ++i)
    crc = kCrcTable[(crc ^ static_cast<unsigned char>(bytes[i])) & 0xFFu] ^ (crc >> 8);
  return crc;
}

}  // namespace

std::optional<std::uint32_t> FileCrc32(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  std::array<char, kBlockSize> block;
  std::uint32_t crc = 0xFFFFFFFFu;
  for (;;) {
    const qint64 read = file.read(block.data(), kBlockSize);
    if (read < 0) return std::nullopt;
    if (read == 0) break;
    crc = UpdateCrc(crc, block.data(), read);
  }
  // An empty file gives 0, the inverse of the starting value, which differs from the empty result
  // of a failed read.
  return ~crc;
}

}  // namespace chimeron
