#pragma once

#include "sinew/codec/bit_stream.h"

namespace sinew {

/// The 31-bit interval that the two ends of the binary arithmetic coder narrow in step.
struct ArithInterval {
    static constexpr uint32_t kMask = 0x7FFFFFFF;
    static constexpr uint32_t kHalf = 0x40000000;
    static constexpr uint32_t kQuarter = 0x20000000;

    uint32_t low = 0;
    uint32_t high = kMask;

    uint64_t Width() const { return uint64_t{high} - low + 1; }
    bool TopBitIsSettled() const { return ((low ^ high) & kHalf) == 0; }
    bool StraddlesMiddle() const { return (low & ~high & kQuarter) != 0; }

    void Narrow(uint32_t start, uint32_t frequency, uint32_t total);
    void DropTopBit();
    void DropSecondBit();
};

/// The binary arithmetic coder behind Crimp0 and Ripple0. It owns its output.
class ArithEncoder {
public:
    /// Codes the share [start, start + frequency) of `total`.
    void ArithEncode(uint32_t start, uint32_t frequency, uint32_t total);
    void ArithEncodeUniform(uint32_t value, uint32_t total) { ArithEncode(value, 1, total); }

    /// Ends the stream on a 32-bit boundary.
    void ArithFlush();

    std::span<const uint8_t> Bytes() const { return bits.Bytes(); }

private:
    void Emit(bool bit);

    BitWriter bits;
    ArithInterval interval;
    uint32_t pendingBits = 0;
};

/// Reads an `ArithEncoder`'s stream, which it borrows. Any bytes decode to something; ask `IsExhausted` whether
/// there were enough of them.
class ArithDecoder {
public:
    explicit ArithDecoder(std::span<const uint8_t> bytes);

    /// Where in [0, total) the next symbol lies. Follow with `ArithDecodeUpdate` for the share that holds it.
    uint32_t ArithDecodeCount(uint32_t total) const;
    void ArithDecodeUpdate(uint32_t start, uint32_t frequency, uint32_t total);
    uint32_t ArithDecodeUniform(uint32_t total);

    /// The decoder runs a word ahead of the encoder, so a sound stream may be overread by that much.
    bool IsExhausted() const { return bits.BytesPastEnd() > sizeof(uint32_t); }

private:
    BitReader bits;
    ArithInterval interval;
    uint32_t code = 0;
};

}  // namespace sinew
