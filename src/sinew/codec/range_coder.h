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
    /// Codes the share [start, start + frequency) of `total`.
    void Encode(uint32_t start, uint32_t frequency, uint32_t total) {
        Renormalize();
        Narrow(range / total, start, frequency, total);
    }
    void EncodeShift(uint32_t start, uint32_t frequency, int shift, uint32_t total) {
        Renormalize();
        Narrow(range >> shift, start, frequency, total);
    }
    void EncodeUniform(uint32_t value, uint32_t count) { Encode(value, 1, count); }
    void EncodeUniformShift(uint32_t value, int shift, uint32_t count) { EncodeShift(value, 1, shift, count); }
    void EncodeBit(bool bit) { EncodeUniformShift(bit, 1, 2); }
    void EncodeRaw(uint32_t value, int shift) {
        Renormalize();
        range >>= shift;
        low += range * value;
    }

    /// Ends the stream with four bytes.
    void Flush();

    std::span<const uint8_t> Bytes() const { return bytes; }
    size_t ByteCount() const { return bytes.size(); }
    size_t BitCount() const { return bytes.size() * 8; }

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
    uint32_t low = 0;  // Bit 31 is a carry that has yet to reach the output.
    uint32_t range = 0x80000000;
    size_t pendingCount = 0;  // 0xFF bytes held back because a carry would still turn them into zeros.
};

/// Reads a `RangeEncoder`'s stream, which it borrows. Past the end it supplies zeros and `IsExhausted` turns true,
/// which never happens on a sound stream.
class RangeDecoder {
public:
    explicit RangeDecoder(std::span<const uint8_t> bytes) : bytes(bytes) { code = NextByte() >> 1; }

    /// Where in [0, total) the next symbol lies. Follow with `Update` for the share that holds it.
    uint32_t DecodeFrequency(uint32_t total) {
        Renormalize();
        unit = range / total;
        return std::min(code / unit, total - 1);
    }
    uint32_t DecodeFrequencyShift(int shift, uint32_t total) {
        Renormalize();
        unit = range >> shift;
        return std::min(code / unit, total - 1);
    }
    void Update(uint32_t start, uint32_t frequency, uint32_t total) {
        code -= unit * start;
        range = start + frequency < total ? unit * frequency : range - unit * start;
    }

    uint32_t DecodeUniform(uint32_t count) { return Take(DecodeFrequency(count), count); }
    uint32_t DecodeUniformShift(int shift, uint32_t count) { return Take(DecodeFrequencyShift(shift, count), count); }
    bool DecodeBit() { return DecodeUniformShift(1, 2) != 0; }
    uint32_t DecodeRaw(int shift) {
        Renormalize();
        range >>= shift;
        const uint32_t value = code / range;
        code -= value * range;
        return value;
    }

    bool IsExhausted() const { return next > bytes.size(); }

private:
    uint32_t Take(uint32_t value, uint32_t count) {
        Update(value, 1, count);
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
    size_t next = 0;
    uint32_t lastByte = 0;
    uint32_t code = 0;
    uint32_t range = 0x80;
    uint32_t unit = 0;
};

}  // namespace sinew
