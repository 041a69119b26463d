#include "engine/data/files/compression.h"

#include <zlib.h>

namespace orvandel {
namespace {

// The format cannot do better, so a size that claims more is refused before anything is allocated for it.
constexpr size_t kBestRatio = 1032;

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
    return static_cast<uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

std::vector<uint8_t> Deflate(std::span<const uint8_t> bytes) {
    uLongf size = compressBound(bytes.size());
    std::vector<uint8_t> packed(size);
    compress(packed.data(), &size, bytes.data(), bytes.size());
    packed.resize(size);
    packed.shrink_to_fit();
    return packed;
}

std::optional<std::vector<uint8_t>> Inflate(std::span<const uint8_t> packed, size_t size) {
    if (size / kBestRatio > packed.size()) return std::nullopt;
    std::vector<uint8_t> bytes(size);
    uLongf written = size;
    if (uncompress(bytes.data(), &written, packed.data(), packed.size()) != Z_OK || written != size)
        return std::nullopt;
    return bytes;
}

}  // namespace orvandel
