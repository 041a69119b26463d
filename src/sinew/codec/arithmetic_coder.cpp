#include "sinew/codec/arithmetic_coder.h"

namespace sinew {

void ArithInterval::Narrow(uint32_t start, uint32_t frequency, uint32_t total) {
    const uint64_t width = Width();
    high = low + static_cast<uint32_t>(width * (start + frequency) / total) - 1;
    low += static_cast<uint32_t>(width * start / total);
}

void ArithInterval::DropTopBit() {
    low = (low << 1) & kMask;
    high = (high << 1 | 1) & kMask;
}

void ArithInterval::DropSecondBit() {
    low = (low & (kQuarter - 1)) << 1;
    high = (high << 1 | kHalf | 1) & kMask;
}

void ArithEncoder::ArithEncode(uint32_t start, uint32_t frequency, uint32_t total) {
    interval.Narrow(start, frequency, total);
    for (; interval.TopBitIsSettled(); interval.DropTopBit()) Emit(interval.low & ArithInterval::kHalf);
    for (; interval.StraddlesMiddle(); interval.DropSecondBit()) ++pendingBits;
}

void ArithEncoder::ArithFlush() {
    ++pendingBits;
    Emit(interval.low & ArithInterval::kQuarter);
    bits.Flush();
}

void ArithEncoder::Emit(bool bit) {
    bits.Write(bit, 1);
    for (; pendingBits > 0; --pendingBits) bits.Write(!bit, 1);
}

ArithDecoder::ArithDecoder(std::span<const uint8_t> bytes) : bits(bytes) {
    for (int i = 0; i < 31; ++i) code = code << 1 | bits.Read(1);
}

uint32_t ArithDecoder::ArithDecodeCount(uint32_t total) const {
    return static_cast<uint32_t>(((uint64_t{code} - interval.low + 1) * total - 1) / interval.Width());
}

void ArithDecoder::ArithDecodeUpdate(uint32_t start, uint32_t frequency, uint32_t total) {
    interval.Narrow(start, frequency, total);
    for (; interval.TopBitIsSettled(); interval.DropTopBit()) {
        code = (code << 1 | bits.Read(1)) & ArithInterval::kMask;
    }
    for (; interval.StraddlesMiddle(); interval.DropSecondBit()) {
        code = ((code ^ ArithInterval::kQuarter) << 1 | bits.Read(1)) & ArithInterval::kMask;
    }
}

uint32_t ArithDecoder::ArithDecodeUniform(uint32_t total) {
    const uint32_t value = ArithDecodeCount(total);
    ArithDecodeUpdate(value, 1, total);
    return value;
}

}  // namespace sinew
