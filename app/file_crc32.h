#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace chimeron {

// The standard CRC-32 of IEEE 802.3 (as zlib computes it) over every byte of the file, read in
// blocks of 32768 bytes. Empty when the file cannot be opened or read to its end.
std::optional<std::uint32_t> FileCrc32(const QString& path);

}  // namespace chimeron
