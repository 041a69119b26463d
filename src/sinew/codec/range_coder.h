#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "sinew/core/memory.h"

namespace sinew {

/// Both ends of the range coder move a byte whenever their range has shrunk to this.
inline constexpr uint32_t kRangeBottom = 0x800000;

/// The byte-wise range coder behind Crimp1 and Ripple1: 31 bits of precision, with carries. It owns its output.
/// The `Shift` forms divide the range by 2^shift instead of by the total; the last share takes the remainder.
class RangeEncoder {
public:
    RangeEncoder() { RangeEncoderStart(); }

    /// Forgets what was coded, and starts a new stream.
    void RangeEncoderStart() {
        bytes.clear();
        low = 0;
        range = 0x80000000;
        pendingCount = 0;
        flushed = false;
    }

    /// Codes the share [start, start + frequency) of `total`.
    void RangeEncode(uint32_t start, uint32_t frequency, uint32_t total) {
        Renormalize();
        Narrow(range / total, start, frequency, total);
    }
    void RangeEncodeShift(uint32_t start, uint32_t frequency, int shift, uint32_t total) {
        Renormalize();
        Narrow(range >> shift, start, frequency, total);
    }
    void RangeEncodeUniform(uint32_t value, uint32_t count) { RangeEncode(value, 1, count); }
    void RangeEncodeUniformShift(uint32_t value, int shift, uint32_t count) {
        RangeEncodeShift(value, 1, shift, count);
    }
    void RangeEncodeBit(bool bit) { RangeEncodeUniformShift(bit, 1, 2); }
    void RangeEncodeRaw(uint32_t value, int shift) {
        Renormalize();
        range >>= shift;
        low += range * value;
    }

    /// Ends the stream with four bytes.
    void RangeEncoderFlush();

    std::span<const uint8_t> Bytes() const { return bytes; }

    /// The bytes that are settled: before the flush, the last one may still take a carry. The count is kept to 29
    /// bits, so that the bits fit in 32.
    uint32_t RangeEncoderByteCount() const {
        constexpr size_t kCountMask = (size_t{1} << 29) - 1;
        return static_cast<uint32_t>((flushed || bytes.empty() ? bytes.size() : bytes.size() - 1) & kCountMask);
    }
    uint32_t RangeEncoderBitCount() const { return RangeEncoderByteCount() * 8; }

private:
    void Narrow(uint32_t unit, uint32_t start, uint32_t frequency, uint32_t total) {
        low += unit * start;
        range = start + frequency < total ? unit * frequency : range - unit * start;
    }
    void Renormalize() {
        while (range <= kRangeBottom) ShiftOutByte();
    }
    void ShiftOutByte();
    void EmitTopByte();

    Vector<uint8_t> bytes;
    uint32_t low;  // Bit 31 is a carry that has yet to reach the output.
    uint32_t range;
    size_t pendingCount;  // 0xFF bytes held back because a carry would still turn them into zeros.
    bool flushed;
};

/// Reads a `RangeEncoder`'s stream, which it borrows. Past the end it supplies zeros and `IsExhausted` turns true,
/// which never happens on a sound stream.
class RangeDecoder {
public:
    explicit RangeDecoder(std::span<const uint8_t> stream) { RangeDecoderStart(stream); }

    void RangeDecoderStart(std::span<const uint8_t> stream) {
        bytes = stream;
        next = 0;
        range = 0x80;
        unit = 0;
        code = NextByte() >> 1;
    }

    /// Where in [0, total) the next symbol lies. Follow with `RangeDecodeUpdate` for the share that holds it.
    uint32_t RangeDecodeFrequency(uint32_t total) {
        Renormalize();
        unit = range / total;
        return std::min(code / unit, total - 1);
    }
    uint32_t RangeDecodeFrequencyShift(int shift, uint32_t total) {
        Renormalize();
        unit = range >> shift;
        return std::min(code / unit, total - 1);
    }
    void RangeDecodeUpdate(uint32_t start, uint32_t frequency, uint32_t total) {
        code -= unit * start;
        range = start + frequency < total ? unit * frequency : range - unit * start;
    }

    uint32_t RangeDecodeUniform(uint32_t count) { return Take(RangeDecodeFrequency(count), count); }
    uint32_t RangeDecodeUniformShift(int shift, uint32_t count) {
        return Take(RangeDecodeFrequencyShift(shift, count), count);
    }
    bool RangeDecodeBit() { return RangeDecodeUniformShift(1, 2) != 0; }
    uint32_t RangeDecodeRaw(int shift) {
        Renormalize();
        range >>= shift;
        const uint32_t value = code / range;
        code -= value * range;
        return value;
    }

    bool IsExhausted() const { return next > bytes.size(); }

private:
    uint32_t Take(uint32_t value, uint32_t count) {
        RangeDecodeUpdate(value, 1, count);
        return value;
    }
    uint32_t NextByte() {
        lastByte = next < bytes.size() ? bytes[next] : 0;
        ++next;
        return lastByte;
    }
    // The encoder's register has 31 bits, so the bytes arrive one bit late.
    void Renormalize() {
        for (; range <= kRangeBottom; range <<= 8) {
            code = (code << 1 | (lastByte & 1)) << 7;
            code |= NextByte() >> 1;
        }
    }

    std::span<const uint8_t> bytes;
    size_t next;
    uint32_t lastByte;
    uint32_t code;
    uint32_t range;
    uint32_t unit;
};

}  // namespace sinew
