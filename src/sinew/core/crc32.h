#pragma once

/// The CRC-32 of ISO-HDLC, fed in as many pieces as the caller likes.

#include <cstddef>
#include <cstdint>

namespace sinew {

inline void BeginCRC32(uint32_t& state) {
    state = 0xFFFFFFFF;
}

void AccumulateCRC32(uint32_t& state, size_t count, const void* bytes);

inline void EndCRC32(uint32_t& state) {
    state = ~state;
}

}  // namespace sinew
