#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

/// The engine's whole use of zlib.
namespace orvandel {

uint32_t Crc32(std::span<const uint8_t> bytes);

std::vector<uint8_t> Deflate(std::span<const uint8_t> bytes);

/// Nothing unless `packed` is a sound zlib stream of exactly `size` bytes.
std::optional<std::vector<uint8_t>> Inflate(std::span<const uint8_t> packed, size_t size);

}  // namespace orvandel
