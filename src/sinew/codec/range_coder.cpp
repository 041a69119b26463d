#include "sinew/codec/range_coder.h"

namespace sinew {
namespace {

constexpr int kTopByteShift = 23;

}  // namespace

void RangeEncoder::ShiftOutByte() {
    if (low >> kTopByteShift == 0xFF) {
        ++pendingCount;
    } else {
        EmitTopByte();
    }
    range <<= 8;
    low = (low & (kRangeBottom - 1)) << 8;
}

void RangeEncoder::EmitTopByte() {
    // The first byte cannot carry: the interval starts inside 31 bits and only narrows.
    const bool carry = low >> 31;
    if (carry) ++bytes.back();
    for (; pendingCount > 0; --pendingCount) bytes.push_back(carry ? 0x00 : 0xFF);
    bytes.push_back(static_cast<uint8_t>(low >> kTopByteShift));
}

void RangeEncoder::RangeEncoderFlush() {
    Renormalize();
    EmitTopByte();
    for (const uint32_t rest : {low >> 15, low >> 7, low << 1}) bytes.push_back(static_cast<uint8_t>(rest));
    flushed = true;
}

}  // namespace sinew
