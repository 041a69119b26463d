#pragma once

#include <cstdint>
#include <span>

#include "sinew/core/memory.h"

namespace sinew {

/// Packs bits into 32-bit little-endian words, least significant bit first. Owns its output, which grows as needed.
class BitWriter {
public:
    /// Appends the low `count` bits of `value`; `count` is 0 to 32.
    void Write(uint32_t value, int count) {
        pending |= (value & ((uint64_t{1} << count) - 1)) << pendingCount;
        pendingCount += count;
        if (pendingCount >= 32) StoreWord();
    }

    /// Fills the last word with zero bits.
    void Flush() { Write(0, -pendingCount & 31); }

    size_t BitCount() const { return bytes.size() * 8 + pendingCount; }

    /// The whole words written so far.
    std::span<const uint8_t> Bytes() const { return bytes; }

private:
    void StoreWord();

    Vector<uint8_t> bytes;
    uint64_t pending = 0;
    int pendingCount = 0;
};

/// Reads what a `BitWriter` wrote. Past the end it supplies zero bits, and counts them.
class BitReader {
public:
    explicit BitReader(std::span<const uint8_t> bytes) : bytes(bytes) {}

    /// `count` is 0 to 32.
    uint32_t Read(int count) {
        for (; bufferedCount < count; bufferedCount += 8, ++next) {
            if (next < bytes.size()) buffered |= uint64_t{bytes[next]} << bufferedCount;
        }
        const auto value = static_cast<uint32_t>(buffered & ((uint64_t{1} << count) - 1));
        buffered >>= count;
        bufferedCount -= count;
        return value;
    }

    size_t BytesPastEnd() const { return next > bytes.size() ? next - bytes.size() : 0; }

private:
    std::span<const uint8_t> bytes;
    size_t next = 0;
    uint64_t buffered = 0;
    int bufferedCount = 0;
};

void BitCopy(BitWriter& writer, BitReader& reader, size_t bitCount);

}  // namespace sinew
