#pragma once

#include <cstddef>
#include <cstdint>

namespace sinew {

constexpr uint16_t Reverse16(uint16_t value) {
    return static_cast<uint16_t>(value << 8 | value >> 8);
}

/// Swaps the bytes within each half; the halves keep their places.
constexpr uint32_t Reverse16Pair(uint32_t value) {
    return (value & 0x00FF00FF) << 8 | (value >> 8 & 0x00FF00FF);
}

constexpr uint32_t Reverse32(uint32_t value) {
    return Reverse16Pair(value << 16 | value >> 16);
}

constexpr uint64_t Reverse64(uint64_t value) {
    return uint64_t{Reverse32(static_cast<uint32_t>(value))} << 32 | Reverse32(static_cast<uint32_t>(value >> 32));
}

/// In place, at any alignment. Bytes after the last whole unit are left alone.
void Reverse16Array(size_t sizeInBytes, void* data);
void Reverse32Array(size_t sizeInBytes, void* data);
void Reverse64Array(size_t sizeInBytes, void* data);

}  // namespace sinew
