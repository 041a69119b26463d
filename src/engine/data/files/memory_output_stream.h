#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace orvandel {

/// Builds the bytes that a `MemoryInputStream` reads.
class MemoryOutputStream {
public:
    void WriteUInt8(uint8_t value) { bytes.push_back(value); }
    void WriteUInt16(uint16_t value) { WriteLittleEndian(value, sizeof value); }
    void WriteUInt32(uint32_t value) { WriteLittleEndian(value, sizeof value); }
    void WriteUInt64(uint64_t value) { WriteLittleEndian(value, sizeof value); }
    void WriteFloat(float value) { WriteUInt32(std::bit_cast<uint32_t>(value)); }
    void WriteDouble(double value) { WriteUInt64(std::bit_cast<uint64_t>(value)); }
    void WriteCount(size_t count) { WriteUInt32(static_cast<uint32_t>(count)); }
    void WriteString(std::string_view text);
    void WriteBytes(std::span<const uint8_t> more);

    const std::vector<uint8_t>& GetBytes() const { return bytes; }
    std::vector<uint8_t> TakeBytes() { return std::exchange(bytes, {}); }

private:
    void WriteLittleEndian(uint64_t value, size_t size);

    std::vector<uint8_t> bytes;
};

}  // namespace orvandel
